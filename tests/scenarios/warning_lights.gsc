# Warning and status lamps: "Fire_Light" (token 887, moved to the engine
# its parameter string names), "Flaps_Light" (token 330, three frames) and
# "Speed_Brake_Light" (token 326). A press on a lamp shows its test frame
# for 27 lamp evaluations; none sends a key event or sounds.

# As declared: the dark lamp, the lit frames over it, the tooltips.
install Fire_Light as fire
install Flaps_Light as flaps
install Speed_Brake_Light as brake
bitmap fire 1
bitmap fire 2
bitmap flaps 1
bitmap flaps 2
bitmap brake 1
bitmap brake 2
flags fire 2
token fire 2
token flaps 2
token brake 2
tooltip fire 20 20
tooltip flaps 20 20
tooltip brake 20 20

# Each lamp's frames by its token, the comparisons strict: flaps brighter
# above 5000, 10000 and 16000; the speed brake lit above 8000; the fire
# lamp at any positive value. A value that compares with nothing is dark,
# an infinite one lies beyond every threshold or below them all.
set 330 5000
set 326 8000
set 887 0
update
value flaps 2
value brake 2
value fire 2
set 330 5001
set 326 8001
set 887 1e-300
update
value flaps 2
value brake 2
value fire 2
set 330 10000
set 887 -1
update
value flaps 2
value fire 2
set 330 10001
update
value flaps 2
set 330 16000
update
value flaps 2
set 330 16001
update
value flaps 2
set 330 inf
set 326 nan
set 887 inf
update
value flaps 2
value brake 2
value fire 2
set 330 nan
set 326 -inf
set 887 nan
update
value flaps 2
value brake 2
value fire 2
set 330 -inf
update
value flaps 2

# An integer 1 in the token, read as a double, is a tiny positive number:
# the fire lamp lights.
setu 887 1
update
value fire 2

# The test: 27 updates of the test frame (the middle frame for the flaps,
# whatever the flaps say), then the token's frame again; each lamp has its
# own test. Outside the lamp's box (0, 0, 40, 40) and with the right
# button nothing starts.
set 330 16001
set 326 0
set 887 0
click flaps 0 0
update 27
value flaps 2
value brake 2
update
value flaps 2
click brake 39 39
update 26
click brake 40 20
click brake 20 20 right
update
value brake 2
update
value brake 2

# Holding the lamp keeps it in the test: each repeat restarts the count.
click brake 20 20
update 20
click brake 20 20 repeat
update 20
click brake 20 20 repeat
update 27
value brake 2
update
value brake 2

# Without electrical panels the fire and speed brake lamps are not drawn, so
# their dark lamps show even while their tokens light them (the value 0 a
# zeroing failure draws is their lit frame); the flaps lamp draws as its
# value says. Repaired, the lit lamps are back.
set 887 1
set 326 8001
fail 20
update
drawn fire 2
drawn brake 2
drawn fire 1
drawn brake 1
value flaps 2
drawn flaps 2
repair 20
update
drawn fire 2
value fire 2
drawn brake 2
value brake 2
set 887 0
set 326 0

# Each fire lamp watches the engine its parameter string names: 887 to 890
# for engines 1 to 4, "1" tested first, comments not read. The tooltip is
# the same for every engine.
install Fire_Light as fire2 with 2
install Fire_Light as fire3 with 3#engine 2
install Fire_Light as fire4 with 4
install Fire_Light as fire12 with 12
install Fire_Light as fire_comment with #3
install Fire_Light as fire_empty with
token fire2 2
token fire3 2
token fire4 2
token fire12 2
token fire_comment 2
token fire_empty 2
tooltip fire2 20 20
kill fire3
kill fire4
kill fire12
kill fire_comment
kill fire_empty

# A fire in engine 2 lights only the engine 2 lamp; engine 1's stays dark.
set 887 0
set 888 1
update
value fire 2
value fire2 2
set 888 0
set 887 1
update
value fire 2
value fire2 2

# The two fire lamps share one test: each lamp's evaluation takes a step, so
# the 27 steps last 13 updates of both lamps and the first of the 14th.
set 887 0
click fire2 20 20
update 13
value fire 2
value fire2 2
update
value fire 2
value fire2 2
update
value fire 2
