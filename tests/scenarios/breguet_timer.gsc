# Panel clock with chronograph and bezel.
install Breguet_Timer

# 12:30:00: the hour hand just past 12, the minute hand on 6.
set 557 45000
update
angle Breguet_Timer 3
angle Breguet_Timer 4
tooltip Breguet_Timer 130 130

# Start, 75.6 seconds, stop: 15 s on the seconds hand, 75 s on the counter.
set 604 1000
update
click Breguet_Timer 120 280
set 604 1075.6
update
value Breguet_Timer 5
value Breguet_Timer 6
angle Breguet_Timer 6
angle Breguet_Timer 5
click Breguet_Timer 120 280
# Stopped, time passes uncounted.
set 604 1105.6
update
value Breguet_Timer 6
# Started again, counting resumes from 75.6.
click Breguet_Timer 120 280
set 604 1106.4
update
value Breguet_Timer 6
# Reset while running: back to 0, and counting on.
click Breguet_Timer 210 280
set 604 1108.5
update
value Breguet_Timer 5
value Breguet_Timer 6

# The bezel: a mark a click; back from 0 gives -1 (the picture of 59).
click Breguet_Timer 20 100
click Breguet_Timer 20 100 repeat
update
value Breguet_Timer 2 rot
click Breguet_Timer 230 100
click Breguet_Timer 230 100
click Breguet_Timer 230 100
update
value Breguet_Timer 2 rot
