# Stand-ins of our own for the resident tool and its companion files, which are
# delivered beside the suite: the program KRX4G (copied as the tool, its Windows
# variant and TLQ.EXE) and a host tool that writes the data files with room at
# every path position the installer writes.
PROGRAMS += KRX4G
KRX4G_SRCS := companion/standin.cpp

$(OUT)/tools/mkcompanion: companion/mkcompanion.cpp product/krxres.h product/krxbat.h
	@mkdir -p $(@D)
	clang++ -std=c++17 $(CHARFLAGS) -O1 -Wall -I. -o $@ companion/mkcompanion.cpp
