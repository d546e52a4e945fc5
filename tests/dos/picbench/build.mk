# PICBENCH.EXE: picshow with the title, timing its drawing or fade in.
TESTPROGS += PICBENCHBARE
PICBENCHBARE_SRCS := tests/dos/picbench/bench_main.cpp $(filter-out picshow/main.cpp,$(wildcard picshow/*.cpp)) picshow/start.S rle/rle.S
PICBENCHBARE_LDS := picshow/picshow.ld
$(OUT)/tests/PICBENCH.EXE: $(OUT)/tests/PICBENCHBARE.EXE $(OUT)/tools/picembed $(OBJ)/picshow/art/.done
	$(OUT)/tools/picembed $< $(OBJ)/picshow/art/title.pcx $@
DIST_TARGETS += $(OUT)/tests/PICBENCH.EXE
$(OBJ)/tests/dos/picbench/%: CXXFLAGS16 += -Oz
