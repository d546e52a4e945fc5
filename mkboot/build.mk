PROGRAMS += MKBOOT
MKBOOT_SRCS := $(wildcard mkboot/*.cpp)

# Stand-ins of our own for what a boot disk takes from DOS, so that mkboot can be
# tried in an emulator (make run-mkboot): a FORMAT that renews a floppy's file
# system, one program for COMMAND.COM and MOUSE.COM that says what it stands
# for, and a HIMEM.SYS driver that says so and stays out of memory.
PROGRAMS += BOOTFMT DOSSTAND
BOOTFMT_SRCS := mkboot/standin/format.cpp mkboot/standin/fat.cpp
DOSSTAND_SRCS := mkboot/standin/dosfile.cpp

$(OUT)/bin/HIMEM.SYS: mkboot/standin/himem.S
	@mkdir -p $(OBJ)/mkboot/standin $(@D)
	$(CXX16) $(ASFLAGS16) -c $< -o $(OBJ)/mkboot/standin/himem.o
	$(LD16) -Ttext=0 -e 0 --no-warn-rwx-segments -o $(OBJ)/mkboot/standin/himem.elf $(OBJ)/mkboot/standin/himem.o
	objcopy -O binary $(OBJ)/mkboot/standin/himem.elf $@

# The C: drive of make run-mkboot: the interpreter on its root, FORMAT and the
# drivers in C:\DOS, as on a machine with DOS installed.
BOOTC := $(OUT)/mkboot-c
BOOTC_FILES := $(BOOTC)/COMMAND.COM $(BOOTC)/DOS/FORMAT.COM $(BOOTC)/DOS/HIMEM.SYS $(BOOTC)/DOS/MOUSE.COM
$(BOOTC)/COMMAND.COM $(BOOTC)/DOS/MOUSE.COM: $(OUT)/bin/DOSSTAND.EXE
	@mkdir -p $(@D)
	cp $< $@
$(BOOTC)/DOS/FORMAT.COM: $(OUT)/bin/BOOTFMT.EXE
	@mkdir -p $(@D)
	cp $< $@
$(BOOTC)/DOS/HIMEM.SYS: $(OUT)/bin/HIMEM.SYS
	@mkdir -p $(@D)
	cp $< $@
DIST_TARGETS += $(BOOTC_FILES)
