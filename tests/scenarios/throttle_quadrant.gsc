# Throttle quadrant: levers drawn from tokens 558 (left) and 568 (right), 0
# idle to 1 full; a click or drag on a lever's column sets its throttle from
# the pointer's height (key events 65820 and 65821, 0 to 16384), the strip
# between the columns sets both.

install Throttle_Quadrant as quadrant
bitmap quadrant 1
bitmap quadrant 2
bitmap quadrant 3
flags quadrant 2
token quadrant 2 y
token quadrant 3 y
# Each column carries the host's throttle text of its engine; the strip none.
tooltip quadrant 40 100
tooltip quadrant 160 100
tooltip quadrant 100 100

# The levers show the simulator's positions: 158 pixels of travel from idle
# (0) up to full (1).
set 558 0.25
set 568 1
update
value quadrant 2 y
value quadrant 3 y
value quadrant 2 x
# Positions outside the travel keep the lever in its slot; NaN at idle.
set 558 1.5
set 568 -0.2
update
value quadrant 2 y
value quadrant 3 y
set 558 nan
set 568 -inf
update
value quadrant 2 y
value quadrant 3 y
setu 558 0xFFFFFFFF
update
value quadrant 2 y

# The left column (3 to 92 across, 0 to 257 down): the top is full, the
# middle half, y = 100 gives 10033 and the last pixel row 63.
click quadrant 3 0
click quadrant 92 129
click quadrant 50 100
click quadrant 50 257
# The right column (121 to 210 across) and the strip between (93 to 120),
# which sends both with the same value.
click quadrant 121 0
click quadrant 210 200
click quadrant 93 100
click quadrant 120 1
# Below the areas, inside the quadrant, and right clicks: nothing.
click quadrant 50 270
click quadrant 250 100
click quadrant 50 100 right
# A held lever follows the pointer wherever it goes: dragged to the area's
# bottom (y = 258) it is idle, above the area full, below it idle, and far
# beyond either end the same.
click quadrant 50 200
click quadrant 50 100 drag
click quadrant 50 258 drag
click quadrant 50 -1 drag
click quadrant 50 -100000 drag
click quadrant 50 300 drag
click quadrant 50 2147483647 drag
click quadrant 400 -2147483648 drag
# A drag from the strip moves both levers.
click quadrant 100 200
click quadrant 100 -50 drag
click quadrant 100 129 drag
