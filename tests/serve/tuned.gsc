# COM1 on 118.450 MHz (binary-coded decimal, the leading 1 implied).
setu 23 0x1845
update
