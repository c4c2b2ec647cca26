# Attitude indicator and its guidance controls.
install Attitude_Indicator
set 792 1

# Selector off: the bar shows the aircraft's own attitude, pitch held at 40.
set 78 55
set 80 20
update
value Attitude_Indicator 3 y
value Attitude_Indicator 3 rot
angle Attitude_Indicator 4
value Attitude_Indicator 7
value Attitude_Indicator 12

# Forward through the modes: heading, runway inverse, runway normal,
# approach; a fifth click changes nothing.
click Attitude_Indicator 60 300
wait 0.2
click Attitude_Indicator 60 300
wait 0.2
update
value Attitude_Indicator 7
# In a mode the bar shows the difference from the director's command.
set 794 20
set 78 5
set 793 5
update
value Attitude_Indicator 3 y
value Attitude_Indicator 3 rot
click Attitude_Indicator 60 300
wait 0.2
click Attitude_Indicator 60 300
wait 0.2
click Attitude_Indicator 60 300
update
value Attitude_Indicator 12
# With the director off, a click at approach only switches it on.
set 792 0
click Attitude_Indicator 60 300
set 792 1

# Back: each step re-sends the mode reached, then leaves the one left.
click Attitude_Indicator 20 300
wait 0.2
click Attitude_Indicator 20 300
wait 0.2
click Attitude_Indicator 20 300
wait 0.2
# Back to off: director off (no altitude hold), and 65791 while token 103 is up.
set 103 1
click Attitude_Indicator 20 300
wait 0.2
set 103 0
# At off a back click does nothing.
click Attitude_Indicator 20 300
update
value Attitude_Indicator 7

# ALT lever: engages altitude hold at the altitude to the nearest 100 feet.
set 108 0
set 74 1234
click Attitude_Indicator 60 30
wait 0.2
set 74 1250
click Attitude_Indicator 60 30
wait 0.2
set 74 -40
click Attitude_Indicator 60 30
wait 0.2
# The light shows what the simulator reports at the next update.
set 108 1
update
value Attitude_Indicator 11
value Attitude_Indicator 8
drawn Attitude_Indicator 8
# Release: at off with the director on, the director goes off too.
click Attitude_Indicator 60 30
wait 0.2
set 108 0
update
value Attitude_Indicator 8
drawn Attitude_Indicator 8
# With the director off, engaging switches it on first.
set 792 0
click Attitude_Indicator 60 30
wait 0.2
set 792 1
# At approach nothing is engaged and nothing sounds.
click Attitude_Indicator 60 300
click Attitude_Indicator 60 300
click Attitude_Indicator 60 300
click Attitude_Indicator 60 300
wait 0.2
click Attitude_Indicator 60 30
set 792 0
click Attitude_Indicator 60 30
set 792 1
click Attitude_Indicator 20 300
click Attitude_Indicator 20 300
click Attitude_Indicator 20 300
click Attitude_Indicator 20 300
wait 0.2

# Heading selector: left clicks a degree, right clicks ten, wrapping.
set 855 0
click Attitude_Indicator 150 290
set 855 5
click Attitude_Indicator 150 290 right
set 855 355
click Attitude_Indicator 180 290 right
set 855 359
click Attitude_Indicator 180 290
set 855 359.9
click Attitude_Indicator 180 290 repeat
set 855 45
update
value Attitude_Indicator 6 rot
angle Attitude_Indicator 10
# The miniature aircraft's knob halves send their key events.
click Attitude_Indicator 290 300
click Attitude_Indicator 320 300 repeat
set 612 50
update
value Attitude_Indicator 5 y
angle Attitude_Indicator 13

# The warning flag: token 279 exactly 1, or token 288 non-zero.
set 279 0
setu 288 0
update
value Attitude_Indicator 2
drawn Attitude_Indicator 2
set 279 1
update
drawn Attitude_Indicator 2
set 279 0.5
setu 288 7
update
drawn Attitude_Indicator 2

# Failures: the gyro freezes nothing (action 0), the panel's electrics
# hide the ring and the lights.
fail 8
update
drawn Attitude_Indicator 3
fail 20
update
drawn Attitude_Indicator 6
drawn Attitude_Indicator 7
drawn Attitude_Indicator 8
drawn Attitude_Indicator 10
repair 20
repair 8

# Tooltips by region.
tooltip Attitude_Indicator 200 150
tooltip Attitude_Indicator 150 30
tooltip Attitude_Indicator 50 30
tooltip Attitude_Indicator 300 300
tooltip Attitude_Indicator 40 300
tooltip Attitude_Indicator 170 300
tooltip Attitude_Indicator 5 200
