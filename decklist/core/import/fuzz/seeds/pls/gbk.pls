; comment
[other]
File1=x
[Playlist]
file01=C:\Music\a.mp3
Title01=ÔÂÁÁ
