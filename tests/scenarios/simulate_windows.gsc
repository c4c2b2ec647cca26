# With the simulator's model on, the window buttons open and close panel
# windows: a button without a parameter string toggles the main panel
# (window 0) through the window toggle service, one with
# tRADIO_STACK_PANEL sends the toggle key event for window 50. Off, the
# requests are only written and the windows stay as they are.

install GPS_Toggle as main
install Radios_Toggle as radios with tRADIO_STACK_PANEL
install Radios_Toggle as closer with cRADIO_STACK_PANEL
update
simulate windows
simulate on
click main 8 8
simulate windows
click radios 8 8
simulate windows
click main 8 8
simulate windows

# Closing the open window closes it; closing it again leaves it closed.
click closer 8 8
simulate windows
click closer 8 8
simulate windows
click radios 8 8
simulate windows

simulate off
click radios 8 8
simulate windows
