# picshow is linked bare (out/tests/PICBARE.EXE, no picture) and then the
# pictures are put into copies of it by picembed: the title as PICSHOW.EXE
# (the distribution's KRXSC.EXE), the second logo as LOGO.EXE, and the test
# pictures as out/tests/PIC1/PIC4/PIC8.EXE beside the pixels they must show.
TESTPROGS += PICBARE
PICBARE_SRCS := $(wildcard picshow/*.cpp) picshow/start.S rle/rle.S
PICBARE_LDS := picshow/picshow.ld

# The host tools, built here rather than through CMake so that the DOS build
# never waits on (or races with) the host build.  picembed and mkpcx are the
# user's tools (out/tools/); picembed carries the bare program inside it.
PIC_BIN := $(OUT)/tools
PIC_TOOLS := $(OBJ)/picshow/tools
PIC_HOSTCXX := clang++ -std=c++17 $(CHARFLAGS) -O2 -I.
PIC_IMAGE := picshow/host/image.cpp picshow/host/image.h picshow/host/out_file.cpp picshow/host/out_file.h \
    picshow/picture.h dos/types.h
PIC_CONVERT := picshow/host/picture_in.cpp picshow/host/picture_in.h picshow/host/bmp_rle.cpp picshow/host/bmp_rle.h \
    picshow/host/reduce.cpp picshow/host/reduce.h
PIC_LIBS := -lstb -limagequant -lm
pic_cpp = $(filter %.cpp %.S,$^)
$(PIC_BIN)/picembed: picshow/host/embed.cpp picshow/host/tool_main.cpp picshow/host/bare.cpp picshow/host/bare.S \
    $(PIC_IMAGE) $(PIC_CONVERT) $(OUT)/tests/PICBARE.EXE
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=picembed '-DBARE_EXE="$(OUT)/tests/PICBARE.EXE"' -o $@ $(pic_cpp) $(PIC_LIBS)
$(PIC_BIN)/mkpcx: picshow/host/mkpcx.cpp picshow/host/tool_main.cpp $(PIC_IMAGE) $(PIC_CONVERT)
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=mkpcx -o $@ $(pic_cpp) $(PIC_LIBS)
$(PIC_TOOLS)/picart: picshow/host/art.cpp picshow/host/tool_main.cpp $(PIC_IMAGE)
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=picart -o $@ $(pic_cpp)
# The picture a built logo program carries, for `make run` and `make show`.
$(PIC_TOOLS)/picpix: picshow/host/picpix.cpp picshow/host/tool_main.cpp $(PIC_IMAGE)
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=picpix -o $@ $(pic_cpp)
# The quality benchmark: our reductions against ImageMagick's.
$(PIC_TOOLS)/picquality: picshow/host/quality.cpp picshow/host/samples.cpp picshow/host/samples.h \
    picshow/host/tool_main.cpp $(PIC_IMAGE) $(PIC_CONVERT)
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=picquality -o $@ $(pic_cpp) $(PIC_LIBS)
# The tests' coder of PCX files of any size, through the same writer as mkpcx
# (which only writes 320x200), for the CD menu's tests.
$(PIC_TOOLS)/pcxcode: picshow/host/pcxcode.cpp picshow/host/tool_main.cpp $(PIC_IMAGE)
	@mkdir -p $(@D)
	$(PIC_HOSTCXX) -DTOOL_ENTRY=pcxcode -o $@ $(pic_cpp)

PIC_ART := $(OBJ)/picshow/art
PIC_NAMES := title logo test8 test4 test1
$(PIC_ART)/.done: $(PIC_TOOLS)/picart
	@mkdir -p $(@D)
	$< $(@D) && touch $@
$(foreach n,$(PIC_NAMES),$(PIC_ART)/$(n).pcx $(PIC_ART)/$(n).pix): $(PIC_ART)/.done

$(OUT)/bin/PICSHOW.EXE: $(OUT)/tests/PICBARE.EXE $(PIC_BIN)/picembed $(PIC_ART)/title.pcx
	@mkdir -p $(@D)
	$(PIC_BIN)/picembed $(OUT)/tests/PICBARE.EXE $(PIC_ART)/title.pcx $@
$(OUT)/bin/KRXSC.EXE: $(OUT)/bin/PICSHOW.EXE
	cp $< $@
$(OUT)/bin/LOGO.EXE: $(OUT)/tests/PICBARE.EXE $(PIC_BIN)/picembed $(PIC_ART)/logo.pcx
	$(PIC_BIN)/picembed $(OUT)/tests/PICBARE.EXE $(PIC_ART)/logo.pcx $@
$(OUT)/tests/PIC%.EXE: $(OUT)/tests/PICBARE.EXE $(PIC_BIN)/picembed $(PIC_ART)/.done
	$(PIC_BIN)/picembed $(OUT)/tests/PICBARE.EXE $(PIC_ART)/test$*.pcx $@
$(OUT)/tests/pics/%: $(PIC_ART)/.done
	@mkdir -p $(@D)
	cp $(PIC_ART)/$* $@
# The size report looks for the program's ELF under its own name.
$(OBJ)/PICSHOW.elf: $(OBJ)/PICBARE.elf
	cp $< $@

DIST_TARGETS += $(PIC_BIN)/picembed $(PIC_BIN)/mkpcx $(PIC_TOOLS)/picquality $(PIC_TOOLS)/picpix $(PIC_TOOLS)/pcxcode
DIST_TARGETS += $(OUT)/bin/PICSHOW.EXE $(OUT)/bin/KRXSC.EXE $(OUT)/bin/LOGO.EXE $(OBJ)/PICSHOW.elf \
    $(foreach n,1 4 8,$(OUT)/tests/PIC$(n).EXE) \
    $(foreach n,$(PIC_NAMES),$(OUT)/tests/pics/$(n).pix $(OUT)/tests/pics/$(n).pcx)

# The whole program and its stack must fit in front of the picture: size first.
$(OBJ)/picshow/%: CXXFLAGS16 += -Oz
