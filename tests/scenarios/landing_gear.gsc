# Landing gear: the lever follows the gear handle (token 331) and sends key
# event 65570; the gear lights show each leg (tokens 332, 334, 333) green
# when down and locked and red blinking on the running time (token 604) in
# transit; the gear-forgotten lamp lights and sounds the horn (sound 40)
# when low, slow, at low engine speed with the gear up. Both lamp gauges
# test with their button for 27 lamp evaluations.

# The lever: down (frame 1) above 8000, up (frame 0) at 8000 and below and
# for values that compare with nothing.
install Gear_Lever
bitmap Gear_Lever 1
bitmap Gear_Lever 2
token Gear_Lever 2
tooltip Gear_Lever 35 5
set 331 8000
update
value Gear_Lever 2
set 331 8001
update
value Gear_Lever 2
set 331 inf
update
value Gear_Lever 2
set 331 nan
update
value Gear_Lever 2
set 331 -inf
update
value Gear_Lever 2

# A click on the handle makes the simulator move it (the area's own key
# event), held or not; the picture stays until the token changes. Outside
# the box (5, 10, 60, 80), and with the right button, nothing is sent.
click Gear_Lever 5 10
click Gear_Lever 64 89
click Gear_Lever 35 50 repeat
click Gear_Lever 4 50
click Gear_Lever 35 90
click Gear_Lever 35 50 right
update
value Gear_Lever 2

# The gear lights as declared: red lamp then green lamp of the middle, top
# and bottom rows, each on its leg's token.
install Gear_Lights
bitmap Gear_Lights 1
bitmap Gear_Lights 2
bitmap Gear_Lights 3
token Gear_Lights 2
token Gear_Lights 3
token Gear_Lights 4
token Gear_Lights 5
token Gear_Lights 6
token Gear_Lights 7
flags Gear_Lights 2
tooltip Gear_Lights 10 70

# At 0.4 s every red lamp is in the lit half of its period. A leg above
# 16300 shows green alone; at exactly 16300, and at exactly 50, it is in
# transit and its red lamp is lit; at 49 both are dark. A leg that compares
# with nothing is not locked and not known to be up: red.
set 604 0.4
set 332 16301
set 334 16300
set 333 50
update
value Gear_Lights 2
value Gear_Lights 3
value Gear_Lights 4
value Gear_Lights 5
value Gear_Lights 6
value Gear_Lights 7
set 333 49
set 334 nan
update
value Gear_Lights 4
value Gear_Lights 5
value Gear_Lights 6
value Gear_Lights 7

# The red lamps blink with periods of 0.53, 0.52 and 0.51 s, lit in the
# second half of each, so they drift apart: at 0.258 s only the bottom one
# is lit; at 1.05 s only the middle one.
set 332 8000
set 334 8000
set 333 8000
set 604 0.258
update
value Gear_Lights 2
value Gear_Lights 4
value Gear_Lights 6
set 604 1.05
update
value Gear_Lights 2
value Gear_Lights 4
value Gear_Lights 6

# A running time that is negative, infinite or NaN leaves the red lamps dark.
set 604 -0.4
update
value Gear_Lights 2
set 604 inf
update
value Gear_Lights 4
set 604 nan
update
value Gear_Lights 6

# The test: one countdown of 27 for the six lamps, each lamp taking a step,
# so with every leg up the lamps are lit for four updates and the first
# three lamps of the fifth; then they show their legs again.
set 332 0
set 334 0
set 333 0
set 604 0.4
click Gear_Lights 60 16
update 4
value Gear_Lights 2
value Gear_Lights 7
update
value Gear_Lights 2
value Gear_Lights 3
value Gear_Lights 4
value Gear_Lights 5
value Gear_Lights 6
value Gear_Lights 7
update
value Gear_Lights 2

# Holding the button restarts the countdown at each repeat: three updates
# after a press, a repeat makes the lamps last four more updates and three
# lamps. Outside the button (49, 5, 23, 23) and with the right button
# nothing starts.
click Gear_Lights 49 5
update 3
click Gear_Lights 71 27 repeat
update 4
value Gear_Lights 7
update
value Gear_Lights 4
value Gear_Lights 5
click Gear_Lights 48 16
click Gear_Lights 60 28
click Gear_Lights 60 16 right
update
value Gear_Lights 2

# Without electrical panels the lamps are not drawn.
set 332 16301
fail 20
update
drawn Gear_Lights 3
repair 20
update
drawn Gear_Lights 3

# The gear-forgotten lamp as declared, lit over its dark lamp.
install Gear_Forgotten_Light as forgotten
bitmap forgotten 1
bitmap forgotten 2
token forgotten 2
flags forgotten 2
tooltip forgotten 25 25
tooltip forgotten 51 51

# The warning needs all four: radio height below 61 m, airspeed below 180
# kt, gear leg 332 below 100, left engine speed below 90. At each limit, or
# with a value that compares with nothing, it stays dark and silent.
set 614 60
set 61 179
set 332 99
set 625 90
update
value forgotten 2
set 625 89
set 332 100
update
value forgotten 2
set 332 99
set 61 180
update
value forgotten 2
set 61 179
set 614 61
update
value forgotten 2
set 614 nan
update
value forgotten 2
set 614 -inf
set 61 nan
update
value forgotten 2
set 61 -1e300

# All four hold: the lamp lights and the horn sounds. It is asked for at
# every update; while it plays (5 s) it runs on, then it sounds again.
update
value forgotten 2
update
wait 5.1
update
value forgotten 2

# A test while the warning holds: the lamp is lit and the horn silent for 27
# updates; at the 28th the warning takes over, horn and all.
wait 5.1
click forgotten 0 0
update 27
value forgotten 2
update
value forgotten 2

# With the warning gone the test ends on its 27th update: the lamp is dark
# at the 28th. A repeat while held starts it afresh; outside the box (0, 0,
# 50, 50) nothing starts.
set 614 100
click forgotten 49 49
update 20
click forgotten 25 25 repeat
update 26
value forgotten 2
update
value forgotten 2
update
value forgotten 2
click forgotten 50 25
click forgotten 25 25 right
update
value forgotten 2

# Without electrical panels the lamp is drawn as its value says.
set 614 60
fail 20
update
drawn forgotten 2
repair 20

# Without sound the lamp still lights, silently.
fault buffer
reinstall forgotten
wait 6
update
value forgotten 2

# The test belongs to the gauge, not to the instance: killed and installed
# again in the middle of a test, the lamp stays lit until the 27th update
# after the click.
set 614 100
click forgotten 25 25
update 10
kill forgotten
install Gear_Forgotten_Light as forgotten
update 16
value forgotten 2
update
value forgotten 2
update
value forgotten 2
