PROGRAMS += KRXINST
KRXINST_SRCS := $(wildcard install/*.cpp) $(wildcard product/*.cpp) textscr/textscr.cpp textscr/bios.cpp

# The distribution disk: the installer, the two logo programs and the nineteen
# source files of its file table under their source names.
DISK := $(OUT)/disk
COMPANION_FILES := KRX4G.DAT KRX95.DAT TLQ.EXE GLANCE.DAT GLANCE.SCR KRXZ.DAT KRXDEV.DAT \
    Q6.DAT Q9.DAT QMB.DAT ORBTUNE.DAT DRAWER.DAT KRX31.PIF KRX95.PIF KRX.ICO KRX.GRP KRX.DAT
DISK_FILES := $(addprefix $(DISK)/,KRXINST.EXE KRXSETUP.DAT KRXSC.EXE LOGO.EXE $(COMPANION_FILES))

$(DISK)/KRXINST.EXE: $(OUT)/bin/KRXINST.EXE
	@mkdir -p $(@D)
	cp $< $@
$(DISK)/KRXSETUP.DAT: $(OUT)/bin/KRXSETUP.EXE
	@mkdir -p $(@D)
	cp $< $@
$(DISK)/KRXSC.EXE $(DISK)/LOGO.EXE: $(DISK)/%: $(OUT)/bin/%
	@mkdir -p $(@D)
	cp $< $@
$(DISK)/.companion: $(OUT)/tools/mkcompanion $(OUT)/bin/KRX4G.EXE
	@mkdir -p $(@D)
	$(OUT)/tools/mkcompanion $(DISK) $(OUT)/bin/KRX4G.EXE
	@touch $@
$(addprefix $(DISK)/,$(COMPANION_FILES)): $(DISK)/.companion

DIST_TARGETS += $(DISK_FILES)
