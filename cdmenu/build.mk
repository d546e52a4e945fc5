PROGRAMS += CDMENU
CDMENU_SRCS := $(wildcard cdmenu/*.cpp) rle/rle.S

# One stand-in program for the CD's installer and its two games.
PROGRAMS += STANDIN
STANDIN_SRCS := cdmenu/standin/standin.cpp

# The CD tree: the menu, its pictures and the stand-ins, the boot floppy maker,
# and an ISO image of it.
CD := $(OUT)/cd
CD_PICTURES := TITLE DEMO1 DEMO2 QBX3RE1 QBX3RE2 QBX3RE3 DEMO3
CD_FILES := $(CD)/CDMENU.EXE $(CD)/CD_INST.EXE $(CD)/QBX3/QBX3.EXE $(CD)/RUMEL/RUMEL.EXE \
            $(CD_PICTURES:%=$(CD)/TITLE/%.PCX) $(CD)/MKBOOT.EXE

$(CD)/CDMENU.EXE $(CD)/MKBOOT.EXE: $(CD)/%: $(OUT)/bin/%
	@mkdir -p $(@D)
	cp $< $@
$(CD)/CD_INST.EXE $(CD)/QBX3/QBX3.EXE $(CD)/RUMEL/RUMEL.EXE: $(OUT)/bin/STANDIN.EXE
	@mkdir -p $(@D)
	cp $< $@
# The pictures are drawn as PNG files (one run writes all seven) and made into
# the menu's PCX files by mkpcx, as a CD author would make their own.
CD_ART := $(OBJ)/cdmenu/titles
$(CD_PICTURES:%=$(CD_ART)/%.PNG) &: cdmenu/mktitles.mjs
	@mkdir -p $(CD_ART)
	node cdmenu/mktitles.mjs $(CD_ART)
$(CD)/TITLE/%.PCX: $(CD_ART)/%.PNG $(OUT)/tools/mkpcx
	@mkdir -p $(@D)
	$(OUT)/tools/mkpcx $< $@

# Fixed dates and ids (the volume's from SOURCE_DATE_EPOCH, the files' set after),
# so the same tree gives the same image byte for byte.
CD_EPOCH := 1767225600
$(OUT)/krxcd.iso: $(CD_FILES)
	rm -f $@
	SOURCE_DATE_EPOCH=$(CD_EPOCH) xorriso -no_rc -as mkisofs -quiet -o $@ -V KRXCD -J -r $(CD) \
	    -- -alter_date_r b =$(CD_EPOCH) / -- 2>/dev/null
	@test -s $@

DIST_TARGETS += $(CD_FILES) $(OUT)/krxcd.iso
