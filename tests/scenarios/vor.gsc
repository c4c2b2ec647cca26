# VOR indicators: "VOR1" and "VOR2", one design. The NAV receivers are off
# in this script (their radios are not installed): the course pointer rests,
# both flags show OFF, VOR1's bars stand centred while VOR2's follow the
# simulator; the readout, the knob and the course clicks work regardless.

install VOR1
install VOR2

# The declaration: dial, course pointer, the two bars (deviation then glide
# slope on VOR1, the other way round on VOR2), ring, glide slope flag,
# localizer flag, course readout, bezel, knob.
bitmap VOR1 1
bitmap VOR1 2
bitmap VOR1 3
bitmap VOR1 4
bitmap VOR1 5
bitmap VOR1 6
bitmap VOR1 7
bitmap VOR1 9
bitmap VOR1 10
bitmap VOR2 3
bitmap VOR2 4
flags VOR1 1
flags VOR1 2
flags VOR1 5
flags VOR1 8
flags VOR1 9
flags VOR1 10
token VOR1 3
token VOR1 4
token VOR1 6
token VOR1 7
token VOR1 8 1
token VOR1 8 2
token VOR1 10
token VOR2 3
token VOR2 4
token VOR2 6
token VOR2 7
token VOR2 8 1
token VOR2 8 2
token VOR2 10
font VOR1 8
color VOR1 8

# Help regions: VOR1 has three, VOR2 two; the knob's halves are inside its
# region, the rest of the gauge has none.
tooltip VOR1 150 150
tooltip VOR1 280 40
tooltip VOR1 20 300
tooltip VOR1 10 10
tooltip VOR2 150 150
tooltip VOR2 20 300
tooltip VOR2 280 40

# Receiver off. Signals present: deviation full left, glide slope up, a
# usable course signal, glide slope flag hidden; heading 10, course 7.
set 40 -127
set 41 -60
setu 43 1
set 44 1
set 45 7
set 84 10
set 50 -127
set 882 119
setu 52 1
set 53 1
set 54 200
update
# VOR1: the pointer rests at 90 (pointing right), the bars at the centre,
# both flags show OFF (frame 0); the readout and knob follow the course.
value VOR1 2
angle VOR1 2
value VOR1 3
angle VOR1 3
value VOR1 4
angle VOR1 4
value VOR1 6
value VOR1 7
text VOR1 8
value VOR1 8
value VOR1 10
angle VOR1 10
# VOR2: the pointer and the flags rest the same, but its bars show the
# simulator's values as they are.
value VOR2 2
value VOR2 3
angle VOR2 3
value VOR2 4
angle VOR2 4
value VOR2 6
value VOR2 7
text VOR2 8
angle VOR2 10

# The course readout: to the nearest degree with leading zeros; what three
# characters cannot hold shows "---".
set 45 359.7
update
text VOR1 8
set 45 0.4
update
text VOR1 8
set 45 -5
update
text VOR1 8
set 45 999.4
update
text VOR1 8
set 45 999.5
update
text VOR1 8
value VOR1 8
set 45 -99.5
update
text VOR1 8
set 45 inf
update
text VOR1 8
set 45 nan
update
text VOR1 8

# The course selector: left halves step down, right halves up; a left click
# by one, a right click by ten, wrapping round 0 and 359. A click truncates
# the course first (359.7 is 359). The receiver being off changes nothing.
set 45 0
click VOR1 20 280
click VOR1 20 280 right
set 45 355
click VOR1 60 280 right
set 45 349
click VOR1 60 280 right
set 45 350
click VOR1 60 280 right
set 45 359
click VOR1 60 280
set 45 359.7
click VOR1 20 280
# The knob's edges: x 3 and 76 are inside it, 2 and 77 are not.
set 45 100
click VOR1 3 244
click VOR1 76 317
click VOR1 2 280
click VOR1 77 280
# Held down, the knob repeats as a left click; a drag does nothing.
click VOR1 60 280 repeat
click VOR1 60 280 drag
# VOR2 reads its own course (token 54) and sends its own key event.
click VOR2 20 280
click VOR2 60 280 right
set 54 nan
click VOR2 20 280

# Failures: key 14 zeroes VOR1's pointer, bars and flags (the dial stays as
# it is), key 21 hides the readout; VOR2 watches key 15.
set 45 90
fail 14
update
value VOR1 2
drawn VOR1 1
drawn VOR1 8
value VOR2 3
repair 14
fail 15
update
value VOR2 3
value VOR1 2
repair 15
fail 21
update
drawn VOR1 8
drawn VOR2 8
drawn VOR1 10
repair 21
update
drawn VOR1 8
