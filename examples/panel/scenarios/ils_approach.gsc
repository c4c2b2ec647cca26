# The example panel on an ILS approach to runway 27 at night, just outside
# the outer marker: NAV1 tuned to the localizer on 110.90 MHz, course 265,
# the aircraft a little left of the localizer and a little below the glide
# slope, descending at 800 feet per minute through 1800 feet (1300 feet above
# the ground) at 160 knots, heading 263; the outer marker lamp lit; NAV2 on a
# VOR to the north-west, course 300; the RMI's needle 1 on VOR1 and needle 2
# on NAV2; the radio compass on the outer marker's beacon, 385 kHz; COM1 on
# the tower, 118.700. Gear down and locked, flaps at 30 degrees, engines at
# approach power, the tanks half full, the landing, navigation and panel
# lights on. `make panel` draws every window of examples/panel/panel.cfg in
# this state into build/panel/ils_approach/, by day and by night.
# The clicks name the radios by their gauge names: each stands once on the
# panel.

# Flight: 160 knots (Mach 0.25), 800 feet per minute down (metres per second
# x 256), 1800 feet on 1013 hPa, 2 degrees nose up, wings level, heading 263,
# 1300 feet above the ground (metres, with the antenna's 3.2), decision height
# 200 feet, flaps at 30 degrees (5460 per 10 degrees), 21:30 (time of day in
# seconds).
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
set 557 77400
set 604 1000
set 330 16380

# Engines at approach power: 75 units of 80 rpm (6000 rpm), corrected fan
# speed 65 units, exhaust 450 degrees Celsius (1301.67 Rankine), fuel
# pressure 2 bar and oil pressure 3.5 bar (2087.91 pounds per square foot per
# bar); the throttle levers at half (0 idle to 1 full).
set 625 75
set 644 75
set 626 65
set 645 65
set 567 1301.67
set 577 1301.67
set 425 4175.82
set 464 4175.82
set 418 7307.69
set 457 7307.69
set 558 0.5
set 568 0.5

# Fuel: every tank half full (8388608 for full).
set 289 4194304
set 291 4194304
set 293 4194304
set 295 4194304
set 297 4194304
set 299 4194304
set 301 4194304
set 383 4194304

# Gear handle down with all three legs down and locked (0 to 16384),
# parking brake off, speed brake in, parachute stowed, no fire; landing,
# navigation and panel lights on (1), taxi light off.
set 331 16384
set 332 16384
set 333 16384
set 334 16384
set 323 0
set 326 0
set 866 0
set 887 0
set 14 1
set 619 1
set 10 1
set 369 0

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
