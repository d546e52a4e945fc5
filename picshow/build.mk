PROGRAMS += PICSHOW
PICSHOW_SRCS := $(wildcard picshow/*.cpp)

# The product's two logo programs: the title picture and the second logo.
# (Until the picture embedding lands both are the bare program.)
$(OUT)/bin/KRXSC.EXE $(OUT)/bin/LOGO.EXE: $(OUT)/bin/PICSHOW.EXE
	cp $< $@
DIST_TARGETS += $(OUT)/bin/KRXSC.EXE $(OUT)/bin/LOGO.EXE
