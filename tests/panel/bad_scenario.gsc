# A scenario that stops: its line is named, no picture is written.
set 10 1
update
bogus
