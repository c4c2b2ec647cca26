# With the simulator's model on, what the gauges send changes the
# simulator's tokens: the COM knobs tune COM1 (token 23, BCD with the
# leading 1 and everything below 10 kHz left out) and the knobs and the
# tooltip follow at the next update; a light switch toggles its light
# (token 14) and its lever follows. Off again, the events are only written.

install Radio_COM as com
install Landing_Lights_Switch as landing
setu 23 0x1845
simulate on
update
tooltip com 10 10

# Units up: one 1 MHz step, 118 to 119 (the units knob on 9).
click com 130 30
update
value com 3
tooltip com 10 10

# Tenths up: four 25 kHz steps, .450 to .550; the 25 kHz half one more,
# .575, kept by the simulator as .57.
click com 180 30
update
tooltip com 10 10
click com 225 30
update
value com 5
tooltip com 10 10

# Units down: 119 back to 118, the fraction kept.
click com 100 30
update
tooltip com 10 10

# The landing lights on, the lever up; again, off and down.
click landing 20 60
update
value landing 2
click landing 20 60
update
value landing 2

# Off: the step is written, the frequency stays.
simulate off
click com 130 30
update
tooltip com 10 10
