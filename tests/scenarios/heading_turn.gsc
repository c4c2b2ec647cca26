# Heading and turn instruments.

# Gyromagnetic compass: the card on the gyro heading in modes 0 and 1.
install Gyromagnetic_Compass
set 84 90
set 81 95
set 855 120
update
value Gyromagnetic_Compass 2 rot
token Gyromagnetic_Compass 2 rot
value Gyromagnetic_Compass 3
angle Gyromagnetic_Compass 3
value Gyromagnetic_Compass 5
tooltip Gyromagnetic_Compass 150 150
# The knob: 359.6 counts up to 360, 360 to 1, 0 down to 359.
set 855 359.6
click Gyromagnetic_Compass 50 260
set 855 360
click Gyromagnetic_Compass 50 260
set 855 0
click Gyromagnetic_Compass 20 260
# A right click does nothing in mode 0.
click Gyromagnetic_Compass 50 260 right
click Gyromagnetic_Compass 20 260 right
# Up to mode 1, then 2: the card follows the magnetic heading from the
# next update on.
click Gyromagnetic_Compass 240 260
update
value Gyromagnetic_Compass 5
# A right click on the knob's up half in mode 1 slews the gyro a degree
# past the card, then steps the selected heading.
set 855 100
click Gyromagnetic_Compass 50 260 right
click Gyromagnetic_Compass 240 260
update
value Gyromagnetic_Compass 2 rot
token Gyromagnetic_Compass 2 rot
update
value Gyromagnetic_Compass 2 rot
value Gyromagnetic_Compass 5
click Gyromagnetic_Compass 50 260 right
# A click at the top of the switch changes nothing.
click Gyromagnetic_Compass 240 260
# Down from 2 to 1: at every update the gyro is set from the card, first
# with the magnetic heading it showed.
set 81 95.7
click Gyromagnetic_Compass 270 260
update
update
update
# Down to 0: no more.
click Gyromagnetic_Compass 270 260
update
value Gyromagnetic_Compass 5
click Gyromagnetic_Compass 270 260
update
value Gyromagnetic_Compass 5
# A panel power failure freezes the card and the pointer.
fail 20
set 84 200
update
value Gyromagnetic_Compass 2 rot
repair 20

# Whiskey compass: the strip scrolls with the standby heading.
install Whiskey_Compass
set 83 90
update
value Whiskey_Compass 2 x
value Whiskey_Compass 2 y
tooltip Whiskey_Compass 50 50
fail 12
set 83 180
update
value Whiskey_Compass 2 x
repair 12

# Turn coordinator: the ball right and up along the tube, the needle at
# 45 degrees for 4.5 units and no further.
install Turn_Coordinator
set 69 64
set 70 1152
set 755 30
update
value Turn_Coordinator 2 x
value Turn_Coordinator 2 y
value Turn_Coordinator 4
angle Turn_Coordinator 4
drawn Turn_Coordinator 3
set 70 2560
update
angle Turn_Coordinator 4
set 70 -1152
update
angle Turn_Coordinator 4
set 755 20
update
drawn Turn_Coordinator 3
tooltip Turn_Coordinator 100 100

# Small heading readout: three digits with leading zeros.
install Turn_Compass_Small
set 84 5.2
update
text Turn_Compass_Small 2
set 84 47.4
update
text Turn_Compass_Small 2
set 84 359.4
update
text Turn_Compass_Small 2
set 84 9.7
update
text Turn_Compass_Small 2
set 84 99.6
update
text Turn_Compass_Small 2
value Turn_Compass_Small 2
# Negative, or 999.5 and above: the text stays.
set 84 -3
update
text Turn_Compass_Small 2
set 84 999.5
update
text Turn_Compass_Small 2
fail 20
update
drawn Turn_Compass_Small 2
repair 20
tooltip Turn_Compass_Small 100 40
