# Air data instruments.

# Airspeed: below 0 knots the needle rests at the stop left of 700, above
# 750 it stays on 700; the table's points in between.
install Airspeed
set 61 -5
update
angle Airspeed 2
set 61 150
update
angle Airspeed 2
set 61 300
update
angle Airspeed 2
set 61 900
update
angle Airspeed 2
tooltip Airspeed 150 150
# A pitot failure freezes the needle at its last value until repaired.
set 61 300
update
fail 6
set 61 400
update
value Airspeed 2
angle Airspeed 2
repair 6
update
value Airspeed 2

# Vertical speed: zero to the left, 500 ft/min up, the 8000 mark beyond
# 8000 either way.
install Vertical_Speed
set 65 0
update
angle Vertical_Speed 2
set 65 650.2399791923207
update
angle Vertical_Speed 2
set 65 13004.8
update
angle Vertical_Speed 2
set 65 -13004.8
update
angle Vertical_Speed 2
tooltip Vertical_Speed 150 150

# Machmeter: straight up at rest, half way to 0.7 at Mach 0.35, 1.0 at the
# bottom, held on 1.3 above it; the help id on the whole dial.
install Machmeter
update
angle Machmeter 2
set 64 7168
update
angle Machmeter 2
set 64 20480
update
angle Machmeter 2
set 64 30000
update
angle Machmeter 2
tooltip Machmeter 150 150

# Altimeter drums: units, tens, hundreds, thousands.
install Altimeter
set 75 1013
update
value Altimeter 2 y
value Altimeter 3 y
value Altimeter 4 y
value Altimeter 5 y
value Altimeter 2 x
# Half way from 3 to 4 on the units drum, the others still.
set 75 1013.5
update
value Altimeter 2 y
value Altimeter 3 y
# The tens drum rolls during the last millibar before its carry.
set 75 1019.5
update
value Altimeter 2 y
value Altimeter 3 y
value Altimeter 4 y
value Altimeter 5 y
set 75 1019.9
update
value Altimeter 3 y
set 75 1020
update
value Altimeter 2 y
value Altimeter 3 y
value Altimeter 4 y
value Altimeter 5 y
# The setting knob: half a turn from 1013 to 1070 millibars.
angle Altimeter 10
# The pointers turn on without end: once per 100 000, 10 000, 1000 feet.
set 74 12345
update
angle Altimeter 6
angle Altimeter 7
angle Altimeter 8
# The knob's halves send setting down and up, also while held.
click Altimeter 130 300
click Altimeter 149 334
click Altimeter 150 300 repeat
click Altimeter 172 300
click Altimeter 173 300
tooltip Altimeter 150 150
# A pitot-static failure freezes the pointers.
fail 3
set 74 500
update
value Altimeter 8
repair 3

# Small altimeter: five characters right-aligned.
install Altimeter_Small
set 74 0
update
text Altimeter_Small 2
set 74 950
update
text Altimeter_Small 2
set 74 12345.4
update
text Altimeter_Small 2
set 74 9.6
update
text Altimeter_Small 2
set 74 9999.7
update
text Altimeter_Small 2
value Altimeter_Small 2
# A negative altitude leaves the text as it was.
set 74 -20
update
text Altimeter_Small 2
# Six digits do not fit: the display holds its largest number.
set 74 123456
update
text Altimeter_Small 2
# With a pitot-static failure the text is not drawn.
fail 3
update
drawn Altimeter_Small 2
repair 3
update
drawn Altimeter_Small 2
tooltip Altimeter_Small 150 50
