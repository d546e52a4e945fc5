PROGRAMS += CDMENU
CDMENU_SRCS := $(wildcard cdmenu/*.cpp)
