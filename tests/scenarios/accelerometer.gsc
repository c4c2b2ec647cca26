# Accelerometer: current, lowest and highest load factor (624 units per g).

# After loading, level at 1 g: current and maximum on 1 g, minimum on 0 g.
install Accelerometer
set 351 624
update
value Accelerometer 2
value Accelerometer 3
value Accelerometer 4
angle Accelerometer 2
angle Accelerometer 3
angle Accelerometer 4
tooltip Accelerometer 100 100
# A pull to 6 g and back: the maximum needle stays on 6 g.
set 351 3744
update
set 351 624
update
value Accelerometer 4
tooltip Accelerometer 100 100
# The reset brings both memory needles to the current value.
tooltip Accelerometer 40 230
click Accelerometer 40 230
update
value Accelerometer 3
value Accelerometer 4
# Held, it keeps them there.
set 351 1000
click Accelerometer 40 230 repeat
update
value Accelerometer 3
value Accelerometer 4
# About -6.4 g: the current and minimum needles on the -5 g stop.
set 351 -4000
update
value Accelerometer 3
angle Accelerometer 2
angle Accelerometer 3
# Engine failure changes nothing (action 0).
fail 2
update
drawn Accelerometer 2
repair 2
