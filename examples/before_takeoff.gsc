# On the ground before take-off, lined up on runway 27: both engines at idle
# (4200 rpm, exhaust 350 degrees Celsius, fuel and oil pressure up), every
# tank full, the throttles closed, the parking brake set, the gear down and
# locked, take-off flaps (10 degrees), the parachute stowed, no fire.
# `make` draws the gauges into build/pictures/before_takeoff/; run it from the
# project's root with `build/native/gaugehost examples/before_takeoff.gsc`.
install Engine_RPM
install Engine_Corrected_N1
install Exhaust_Temp
install Fuel_Pressure
install Oil_Pressure
install Main_Fuel_Quantity_B
install Fuel_Tanks_Lights_B
install Red_Fuel_Light_Left_B
install Red_Fuel_Light_Right_B
install Throttle_Quadrant
install Gear_Lever
install Gear_Lights
install Gear_Forgotten_Light
install Flaps_Light
install Fire_Light
install Speed_Brake_Light
install Parking_Brake
install Parachute
install Airspeed
install Altimeter
install Attitude_Indicator
install Gyromagnetic_Compass
install Radio_Altimeter
install Flaps_Position

# Engines: 52.5 units of 80 rpm, corrected fan speed 40 units, exhaust
# 350 degrees Celsius (1121.67 Rankine), fuel pressure 1.5 bar and oil
# pressure 3 bar (2087.91 pounds per square foot per bar).
set 625 52.5
set 644 52.5
set 626 40
set 645 40
set 567 1121.67
set 577 1121.67
set 425 3131.87
set 464 3131.87
set 418 6263.73
set 457 6263.73

# Fuel: every tank full (8388608).
set 289 8388608
set 291 8388608
set 293 8388608
set 295 8388608
set 297 8388608
set 299 8388608
set 301 8388608
set 383 8388608

# Throttles closed, parking brake set, gear handle down with all three legs
# down and locked (0 to 16384), flaps at 10 degrees (5460 per 10 degrees),
# speed brake in, parachute stowed, no fire.
set 558 0
set 568 0
set 323 32767
set 331 16384
set 332 16384
set 333 16384
set 334 16384
set 330 5460
set 326 0
set 866 0
set 887 0

# Standing still on the runway: 0 knots, 300 feet on 1013 hPa, level,
# heading 270 on the gyro, magnetic and standby compasses, the radio
# altimeter's antenna 3.2 metres above the ground.
set 61 0
set 74 300
set 75 1013
set 78 0
set 80 0
set 84 270
set 81 270
set 83 270
set 614 3.2
set 615 60.96
set 604 600
update 20

render Engine_RPM build/pictures/before_takeoff/Engine_RPM.png
render Engine_Corrected_N1 build/pictures/before_takeoff/Engine_Corrected_N1.png
render Exhaust_Temp build/pictures/before_takeoff/Exhaust_Temp.png
render Fuel_Pressure build/pictures/before_takeoff/Fuel_Pressure.png
render Oil_Pressure build/pictures/before_takeoff/Oil_Pressure.png
render Main_Fuel_Quantity_B build/pictures/before_takeoff/Main_Fuel_Quantity_B.png
render Fuel_Tanks_Lights_B build/pictures/before_takeoff/Fuel_Tanks_Lights_B.png
render Red_Fuel_Light_Left_B build/pictures/before_takeoff/Red_Fuel_Light_Left_B.png
render Red_Fuel_Light_Right_B build/pictures/before_takeoff/Red_Fuel_Light_Right_B.png
render Throttle_Quadrant build/pictures/before_takeoff/Throttle_Quadrant.png
render Gear_Lever build/pictures/before_takeoff/Gear_Lever.png
render Gear_Lights build/pictures/before_takeoff/Gear_Lights.png
render Gear_Forgotten_Light build/pictures/before_takeoff/Gear_Forgotten_Light.png
render Flaps_Light build/pictures/before_takeoff/Flaps_Light.png
render Fire_Light build/pictures/before_takeoff/Fire_Light.png
render Speed_Brake_Light build/pictures/before_takeoff/Speed_Brake_Light.png
render Parking_Brake build/pictures/before_takeoff/Parking_Brake.png
render Parachute build/pictures/before_takeoff/Parachute.png
render Airspeed build/pictures/before_takeoff/Airspeed.png
render Altimeter build/pictures/before_takeoff/Altimeter.png
render Attitude_Indicator build/pictures/before_takeoff/Attitude_Indicator.png
render Gyromagnetic_Compass build/pictures/before_takeoff/Gyromagnetic_Compass.png
render Radio_Altimeter build/pictures/before_takeoff/Radio_Altimeter.png
render Flaps_Position build/pictures/before_takeoff/Flaps_Position.png
