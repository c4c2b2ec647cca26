# The flight instruments in a climbing right turn: 350 knots, Mach 0.56,
# 3000 feet per minute up through 12 500 feet, 8 degrees nose up, 25 degrees
# of right bank turning at standard rate through 045, ball centred, 1.1 g.
# `make` draws them into build/pictures/climbing_right_turn/; run it from the
# project's root with `build/native/gaugehost examples/climbing_right_turn.gsc`.
install Airspeed
install Machmeter
install Vertical_Speed
install Altimeter
install Altimeter_Small
install Attitude_Indicator
install Gyromagnetic_Compass
install Whiskey_Compass
install Turn_Coordinator
install Turn_Compass_Small
install Accelerometer
install Radio_Altimeter
install Breguet_Timer
install Elevator_Position
install Flaps_Position

set 61 350
set 64 11469
set 65 3901.4398751539243
set 74 12500
set 75 1013
set 78 8
set 80 -25
set 84 45
set 81 47
set 83 46
set 855 90
set 69 0
set 70 768
set 755 30
set 351 686
set 614 3000
set 615 60
set 557 37800
set 604 1000
set 782 0.05
set 330 0
update 20

render Airspeed build/pictures/climbing_right_turn/Airspeed.png
render Machmeter build/pictures/climbing_right_turn/Machmeter.png
render Vertical_Speed build/pictures/climbing_right_turn/Vertical_Speed.png
render Altimeter build/pictures/climbing_right_turn/Altimeter.png
render Altimeter_Small build/pictures/climbing_right_turn/Altimeter_Small.png
render Attitude_Indicator build/pictures/climbing_right_turn/Attitude_Indicator.png
render Gyromagnetic_Compass build/pictures/climbing_right_turn/Gyromagnetic_Compass.png
render Whiskey_Compass build/pictures/climbing_right_turn/Whiskey_Compass.png
render Turn_Coordinator build/pictures/climbing_right_turn/Turn_Coordinator.png
render Turn_Compass_Small build/pictures/climbing_right_turn/Turn_Compass_Small.png
render Accelerometer build/pictures/climbing_right_turn/Accelerometer.png
render Radio_Altimeter build/pictures/climbing_right_turn/Radio_Altimeter.png
render Breguet_Timer build/pictures/climbing_right_turn/Breguet_Timer.png
render Elevator_Position build/pictures/climbing_right_turn/Elevator_Position.png
render Flaps_Position build/pictures/climbing_right_turn/Flaps_Position.png
