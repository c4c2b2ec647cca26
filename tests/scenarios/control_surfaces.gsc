# Elevator and flap position dials.

# 0.2 radians: 11.46 degrees in the tooltip, the needle between 10 and 20.
install Elevator_Position
set 782 0.2
update
angle Elevator_Position 2
tooltip Elevator_Position 50 50
# 0.5 radians: on the upper stop.
set 782 0.5
update
angle Elevator_Position 2
set 782 -1
update
angle Elevator_Position 2
# Panel electrics: the needle at zero.
fail 20
update
value Elevator_Position 2
angle Elevator_Position 2
repair 20

# Flaps: an eighth of the remaining gap at each update.
install Flaps_Position
set 330 16380
update
value Flaps_Position 2
update
value Flaps_Position 2
update 16
value Flaps_Position 2
angle Flaps_Position 2
tooltip Flaps_Position 100 100
