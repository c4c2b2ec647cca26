# The example panel on the ground before take-off, lined up on runway 27:
# both engines at idle (4200 rpm, exhaust 350 degrees Celsius, fuel and oil
# pressure up), every tank full, the throttles closed, the parking brake set,
# the gear down and locked, take-off flaps (10 degrees), the parachute
# stowed, no fire; the navigation and taxi lights on. `make panel` draws
# every window of examples/panel/panel.cfg in this state into
# build/panel/before_takeoff/.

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

# Lights: navigation and taxi lights on (1), landing and panel lights off.
set 619 1
set 369 1
set 14 0
set 10 0
update 20

