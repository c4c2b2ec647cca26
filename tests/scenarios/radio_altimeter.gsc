# Radio altimeter.
install Radio_Altimeter

# The pointer reads the radio height less 3.2 metres; below zero it stays on
# the zero mark.
set 614 3.2
update
value Radio_Altimeter 2
angle Radio_Altimeter 2
set 614 0
update
angle Radio_Altimeter 2
set 614 33.67999902464003
update
angle Radio_Altimeter 2
set 614 10000
update
angle Radio_Altimeter 2

# The knob turns twenty times the marker.
set 615 0
update
angle Radio_Altimeter 3
value Radio_Altimeter 6
set 615 30.47999902464003
update
angle Radio_Altimeter 3
value Radio_Altimeter 6
set 615 50
update
value Radio_Altimeter 6
set 615 900
update
value Radio_Altimeter 6

# Decision height steps: value 1 below 300 feet, 0 above, nothing beyond
# the ends.
set 615 0
click Radio_Altimeter 250 270
click Radio_Altimeter 290 270
set 615 50
click Radio_Altimeter 250 270
click Radio_Altimeter 290 270 repeat
set 615 100
click Radio_Altimeter 250 270
click Radio_Altimeter 290 270
set 615 762
click Radio_Altimeter 250 270
click Radio_Altimeter 290 270
tooltip Radio_Altimeter 150 150

# The lamp: lit with token 616, dark while token 60 is exactly 1.
set 616 1
update
value Radio_Altimeter 5
set 60 1
update
value Radio_Altimeter 5
set 60 0
set 616 0
update
value Radio_Altimeter 5
# Panel electrics: the pointer to zero, the lamp not drawn.
fail 20
set 616 1
set 614 100
update
value Radio_Altimeter 2
drawn Radio_Altimeter 5
repair 20
