# The example panel in a climbing right turn after take-off: 350 knots,
# Mach 0.56, 3000 feet per minute up through 12 500 feet, 8 degrees nose up,
# 25 degrees of right bank turning at standard rate through 045, ball
# centred, 1.1 g; both engines at climb power, the tanks three quarters
# full, gear and flaps up, the navigation lights on. `make panel` draws
# every window of examples/panel/panel.cfg in this state into
# build/panel/climbing_right_turn/.

# Flight: airspeed in knots, Mach number x 20480, vertical speed in metres
# per second x 256, altitude in feet on 1013 hPa, pitch and bank in degrees
# (bank negative to the right); heading, magnetic and standby heading and the
# selected heading in degrees; ball, turn rate and the turn indicator's
# flag condition; load factor x 624 per g; radio height and decision height
# in metres (out of range up here); time of day and running time in seconds;
# elevator position; flaps up.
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

# Engines at climb power: 100 units of 80 rpm (8000 rpm), corrected fan
# speed 90 units, exhaust 550 degrees Celsius (1481.67 Rankine), fuel
# pressure 2.5 bar and oil pressure 4 bar (2087.91 pounds per square foot per
# bar); the throttle levers at nine tenths (0 idle to 1 full).
set 625 100
set 644 100
set 626 90
set 645 90
set 567 1481.67
set 577 1481.67
set 425 5219.78
set 464 5219.78
set 418 8351.64
set 457 8351.64
set 558 0.9
set 568 0.9

# Fuel: every tank three quarters full (8388608 for full).
set 289 6291456
set 291 6291456
set 293 6291456
set 295 6291456
set 297 6291456
set 299 6291456
set 301 6291456
set 383 6291456

# Gear handle and legs up, parking brake off, speed brake in, parachute
# stowed, no fire; navigation lights on, the others off.
set 331 0
set 332 0
set 333 0
set 334 0
set 323 0
set 326 0
set 866 0
set 887 0
set 619 1
set 369 0
set 14 0
set 10 0
update 20
