# Marker beacon lamps. With the NAV1 receiver off (its radio is not
# installed in this script) no lamp lights whatever token 354 says; a click
# anywhere on the column lights all three (frame 4) for 27 lamp evaluations.

install OMI_Lights as omi
bitmap omi 1
bitmap omi 2
flags omi 1
flags omi 2
token omi 2

# Each lamp has the simulator's text for its marker; between the lamps and
# above the top one there is none.
tooltip omi 15 6
tooltip omi 15 35
tooltip omi 15 36
tooltip omi 15 37
tooltip omi 15 66
tooltip omi 15 68
tooltip omi 15 97
tooltip omi 15 2

# Receiver off: dark for every marker.
set 354 1
update
value omi 2
set 354 3
update
value omi 2

# The lamp test: frame 4 for 27 updates, the marker display (dark here) from
# the 28th on.
click omi 15 50
value omi 2
update
value omi 2
update 25
value omi 2
update
value omi 2
update
value omi 2

# A click during a test counts again from 27; holding the button down
# (repeat) starts it too; right clicks and drags do not.
click omi 0 0
update 20
click omi 29 97 repeat
update 26
value omi 2
update
value omi 2
update
value omi 2
click omi 15 50 right
click omi 15 50 drag
update
value omi 2

# Two instances share one countdown: each update evaluates both, so the
# test ends after 14 updates, on the first instance's evaluation.
install OMI_Lights as second
click second 15 50
update 13
value omi 2
value second 2
update
value omi 2
value second 2

# The lamps go dark with the avionics power failure (key 21).
click omi 15 50
fail 21
update
drawn omi 2
drawn omi 1
repair 21
update
drawn omi 2
value omi 2
