PROGRAMS += PICSHOW
PICSHOW_SRCS := $(wildcard picshow/*.cpp)
