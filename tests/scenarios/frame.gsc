# The module frame: the catalogue and the module's life.

# The gauges in catalogue order, with their default widths in millimetres.
gauges

# An instance's run-once flag lives in its own header; a second instance of
# the same gauge starts with its own.
install GPS_Toggle as first with aGPS_PANEL
install GPS_Toggle as second with aGPS_PANEL
userdata first
reinstall second

# After a reload the module answers as freshly loaded.
reload
install GPS_Toggle as first with aGPS_PANEL
install Registration with tF_AZUR
update
text Registration 2

# Module state too: the attitude indicator's selector starts at off again,
# so its first forward click enters the heading mode once more.
set 792 1
install Attitude_Indicator
click Attitude_Indicator 60 300
reload
install Attitude_Indicator
click Attitude_Indicator 60 300
