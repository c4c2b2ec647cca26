# An ILS approach to runway 27 just outside the outer marker: NAV1 tuned to
# the localizer on 110.90 MHz, course 265, the aircraft a little left of the
# localizer and a little below the glide slope, descending at 800 feet per
# minute through 1800 feet (1300 feet above the ground) at 160 knots, heading
# 263; the outer marker lamp lit; NAV2 on a VOR to the north-west, course
# 300; the RMI's needle 1 on VOR1 and needle 2 on NAV2; the radio compass on
# the outer marker's beacon, 385 kHz; COM1 on the tower, 118.700.
# `make` draws the gauges into build/pictures/ils_approach/; run it from the
# project's root with `build/native/gaugehost examples/ils_approach.gsc`.
install Airspeed
install Machmeter
install Vertical_Speed
install Altimeter
install Attitude_Indicator
install Gyromagnetic_Compass
install Turn_Coordinator
install Radio_Altimeter
install Flaps_Position
install Radio_COM
install Radio_NAV1
install Radio_NAV2
install Radio_ADF_N
install VOR1
install VOR2
install RMI
install RMI_Switch
install OMI_Lights

# Flight: 160 knots (Mach 0.25), 800 feet per minute down (metres per second
# x 256), 1800 feet on 1013 hPa, 2 degrees nose up, wings level, heading 263,
# 1300 feet above the ground (metres, with the antenna's 3.2), decision height
# 200 feet, flaps at 30 degrees (5460 per 10 degrees).
set 61 160
set 64 5120
set 65 -1040.4
set 74 1800
set 75 1013
set 78 2
set 80 0
set 84 263
set 81 263
set 83 263
set 855 265
set 69 0
set 70 0
set 755 30
set 351 624
set 614 399.44
set 615 60.96
set 557 58800
set 604 1000
set 330 16380

# Radios: COM1 118.700, NAV1 110.90 (the localizer), NAV2 113.60, the ADF
# 385.0 kHz.
setu 23 0x1870
setu 24 0x1090
setu 27 0x1360
setu 16 0x0385
setu 18 0
update
# Both NAV receivers on with their volume up, the ADF on, COM1 on, the RMI's
# needle 1 turned to VOR1.
click Radio_NAV1 39 45
click Radio_NAV1 250 60
click Radio_NAV2 39 45
click Radio_NAV2 250 60
click Radio_ADF_N 276 254
click Radio_COM 45 165
click RMI_Switch 40 15

# VOR1 on the localizer: 25 of 127 to the right (the aircraft left of it),
# the glide slope bar 20 of 119 up (the aircraft below it), both signals
# good. VOR2 on its VOR: course 300, 40 to the left, no glide slope (its flag
# shows). The RMI needles, relative to the nose: VOR1's station 3 degrees
# right (at 266), NAV2's 42 right (at 305). The outer marker.
set 40 25
set 41 -20
setu 43 1
set 44 1
set 45 265
set 50 -40
set 882 0
setu 52 1
set 53 0
set 54 300
set 550 3
set 59 42
setu 46 0
set 354 1
update 20

render Airspeed build/pictures/ils_approach/Airspeed.png
render Machmeter build/pictures/ils_approach/Machmeter.png
render Vertical_Speed build/pictures/ils_approach/Vertical_Speed.png
render Altimeter build/pictures/ils_approach/Altimeter.png
render Attitude_Indicator build/pictures/ils_approach/Attitude_Indicator.png
render Gyromagnetic_Compass build/pictures/ils_approach/Gyromagnetic_Compass.png
render Turn_Coordinator build/pictures/ils_approach/Turn_Coordinator.png
render Radio_Altimeter build/pictures/ils_approach/Radio_Altimeter.png
render Flaps_Position build/pictures/ils_approach/Flaps_Position.png
render Radio_COM build/pictures/ils_approach/Radio_COM.png
render Radio_NAV1 build/pictures/ils_approach/Radio_NAV1.png
render Radio_NAV2 build/pictures/ils_approach/Radio_NAV2.png
render Radio_ADF_N build/pictures/ils_approach/Radio_ADF_N.png
render VOR1 build/pictures/ils_approach/VOR1.png
render VOR2 build/pictures/ils_approach/VOR2.png
render RMI build/pictures/ils_approach/RMI.png
render RMI_Switch build/pictures/ils_approach/RMI_Switch.png
render OMI_Lights build/pictures/ils_approach/OMI_Lights.png
