# One command builds everything: the DOS programs (cross-built here with clang
# -m16 and GNU ld), the host tools, the host tests and the distribution trees.
#   make        build all into out/
#   make test   host tests, fuzz smoke runs and the emulator tests
#   make run    start the suite in DOSBox
#   make run-mkboot  try mkboot in DOSBox on a copy of the blank floppy
#   make show PICTURE=FILE [COLORS=256|16|2]  the picture as each adapter shows it
#   make web    build out/web, the suite in a browser page (web/build.mk)
#   make serve  serve out/web on 127.0.0.1 (PORT=8000)
#   make bench  print the benchmark figures (PCX="A.PCX ..." or PICTURES="A.EXE ..."
#               times those pictures alone)
#   make bench-quality  our colour reductions against ImageMagick's
#   make fuzz   every fuzz target for KRX_FUZZ_SECONDS (default an hour)

OUT     := out
OBJ     := $(OUT)/obj
HOST    := $(OUT)/host
JOBS    ?= $(shell nproc)

CXX16      := clang++
LD16       := ld -m elf_i386
# Bytes 80h-FFh are characters in every text the programs handle (code page
# 437's letters, both bytes of a Chinese name): char is unsigned in every
# build, DOS and host alike (dos/types.h refuses a build without it).
CHARFLAGS  := -funsigned-char
CXXFLAGS16 := -m16 -march=i386 -std=c++17 $(CHARFLAGS) -ffreestanding -fno-exceptions -fno-rtti \
              -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables \
              -fno-threadsafe-statics -nostdlib -fno-stack-protector \
              -ffunction-sections -fdata-sections -DKRX_DOS -I. -Wall -Wextra \
              -Wno-unused-parameter -MMD -MP
# -Oz where it makes the program smaller; cdmenu and picshow come out bigger
# with a platform layer built that way, so they link the -Os one.  The programs
# of RP_PROGRAMS also pass the first three arguments in registers and have the
# callee pop the rest: they are built whole (platform layer too) under
# out/obj/rp, and hand assembly code that calls with arguments only functions
# declared KRX_ASMCALL (krxsetup's mouse handler); SETBENCH times krxsetup's
# code, so it is built the same way.  Nothing needs the stack aligned past 4 bytes (no SSE), and
# clang's 16-byte default pads every call with stack adjustments.
OPT16       := -Os -mstack-alignment=4
OZ_PROGRAMS :=
RP_PROGRAMS := KRXINST MKBOOT KRXSETUP SETBENCH
$(OBJ)/oz/%.o: OPT16 := -Oz -mstack-alignment=4
$(OBJ)/rp/%.o: OPT16 := -Oz -mstack-alignment=4 -mregparm=3 -mrtd
ASFLAGS16  := -m16 -DKRX_DOS -I.

.PHONY: all dos host test run run-mkboot show bench bench-quality fuzz clean
all: dos host

# Plain `make` installs what the build needs first, as `make run` and `make
# test` do (a few file checks when everything is there), before any rule runs.
ifneq ($(filter all,$(or $(MAKECMDGOALS),all)),)
ifeq ($(MAKELEVEL),0)
ifneq ($(shell bash scripts/deps.sh >&2 && echo ok),ok)
$(error the build's packages are missing and could not be installed (see above): run sudo bash scripts/deps.sh)
endif
endif
endif

# ---- the platform layer -------------------------------------------------
DOS_SRCS := $(wildcard dos/*.cpp) $(wildcard dos/*.S)
DOS_OBJS := $(patsubst %,$(OBJ)/%.o,$(DOS_SRCS))
DOS_LIB  := $(OBJ)/libdos.a

$(OBJ)/%.cpp.o: %.cpp
	@mkdir -p $(@D)
	$(CXX16) $(OPT16) $(CXXFLAGS16) -c $< -o $@
$(OBJ)/%.S.o: %.S
	@mkdir -p $(@D)
	$(CXX16) $(ASFLAGS16) -c $< -o $@
$(DOS_LIB): $(DOS_OBJS)
	@rm -f $@
	ar rcs $@ $^
# The same platform layer built the -Oz way and the register-argument way; the
# assembly files are shared (they say how they are called: KRX_ASMCALL).
define dos_variant
$(OBJ)/$(1)/%.cpp.o: %.cpp
	@mkdir -p $$(@D)
	$$(CXX16) $$(OPT16) $$(CXXFLAGS16) -c $$< -o $$@
$(OBJ)/$(1)/libdos.a: $$(patsubst $(OBJ)/%,$(OBJ)/$(1)/%,$$(filter %.cpp.o,$$(DOS_OBJS))) $$(filter %.S.o,$$(DOS_OBJS))
	@rm -f $$@
	ar rcs $$@ $$^
endef
$(foreach v,oz rp,$(eval $(call dos_variant,$(v))))

# ---- DOS programs -------------------------------------------------------
# Each program's folder has a build.mk that adds its name to PROGRAMS (or, for
# test-only programs under tests/dos/, to TESTPROGS) and sets NAME_SRCS; it may
# set NAME_LDS (linker script), NAME_STACK (stack bytes) and NAME_DEPS.
PROGRAMS  :=
TESTPROGS :=
include $(sort $(wildcard */build.mk) $(wildcard tests/dos/*/build.mk))

# The linked ELF keeps the symbols for the size report; the EXE is its load image.
define dos_program
$(1)_VAR  := $$(if $$(filter $(1),$(RP_PROGRAMS)),rp/,$$(if $$(filter $(1),$(OZ_PROGRAMS)),oz/))
$(1)_OBJS := $$(patsubst %,$(OBJ)/$$(if $$(filter rp/,$$($(1)_VAR)),rp/)%.o,$$($(1)_SRCS))
$(1)_LDS  ?= dos/dos.ld
$(1)_STACK ?= 0x1000
$(1)_LIB  := $(OBJ)/$$($(1)_VAR)libdos.a
$(OBJ)/$(1).elf: $$($(1)_OBJS) $$($(1)_LIB) $$($(1)_LDS)
	$(LD16) -T $$($(1)_LDS) --defsym=STACK_SIZE=$$($(1)_STACK) --gc-sections --no-warn-rwx-segments \
	    -o $$@ $$($(1)_OBJS) $$($(1)_LIB) || { echo "$(1): link failed"; exit 1; }
$(2)/$(1).EXE: $(OBJ)/$(1).elf $$($(1)_DEPS)
	@mkdir -p $$(@D)
	objcopy -O binary $$< $$@
endef
$(foreach p,$(PROGRAMS),$(eval $(call dos_program,$(p),$(OUT)/bin)))
$(foreach p,$(TESTPROGS),$(eval $(call dos_program,$(p),$(OUT)/tests)))

DOS_EXES := $(PROGRAMS:%=$(OUT)/bin/%.EXE) $(TESTPROGS:%=$(OUT)/tests/%.EXE)

# Floppy images: the distribution disk, and a blank one to try mkboot on.
IMAGES := $(OUT)/krxboot.img
$(OUT)/krxboot.img: scripts/images.sh
	bash scripts/images.sh floppy $@
ifdef DISK
IMAGES += $(OUT)/krxdisk.img
$(OUT)/krxdisk.img: $(DISK_FILES) scripts/images.sh
	bash scripts/images.sh floppy $@ $(DISK)
endif

dos: $(DOS_EXES) $(DIST_TARGETS) $(IMAGES)

-include $(shell find $(OBJ) -name '*.d' 2>/dev/null)

# ---- host tools and tests (CMake, GoogleTest) -----------------------------
host:
	@cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DCMAKE_C_COMPILER=clang >/dev/null
	@# Under make -j the host build joins make's job server, else it takes every core.
	@$(if $(findstring jobserver,$(MAKEFLAGS)),$(MAKE) -s -C $(HOST) --no-print-directory,cmake --build $(HOST) -j $(JOBS))

# ---- running ------------------------------------------------------------
test:
	@bash scripts/test.sh

# Both install what they need and build first (DOSBox only for a window).
run:
	@bash scripts/run.sh

run-mkboot:
	@bash scripts/run-mkboot.sh

# PICTURE and COLORS reach the script through the environment, never the
# command line, so no name can change what the shell runs.
show:
	@bash scripts/show.sh

bench: all
	@bash scripts/bench.sh

bench-quality: all
	@mkdir -p $(OUT)/quality
	@$(OBJ)/picshow/tools/picquality $(OUT)/tools $(OUT)/quality
fuzz:
	@bash scripts/fuzz.sh

clean:
	rm -rf $(OUT)
