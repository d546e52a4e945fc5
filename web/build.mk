# The suite in a browser: `make web` builds out/web/ (the page, the player and
# its emulators from the npm package pinned in web/, a bundle for each program
# the page starts); `make serve` serves it on 127.0.0.1 (PORT, default 8000).
WEB      := $(OUT)/web
WEB_NPM  := web/node_modules/.krx-lock
PORT     ?= 8000

# What the page needs; any of them missing makes them all again.
WEB_FILES := $(addprefix $(WEB)/,index.html krxinst.jsdos cdmenu.jsdos logo.jsdos \
             js-dos/js-dos.js js-dos/js-dos.css emulators/emulators.js emulators/wdosbox.js \
             emulators/wdosbox.wasm emulators/wlibzip.js emulators/wlibzip.wasm)

.PHONY: web serve
web: $(WEB_FILES)

# The pinned packages, installed again when the lock file changes.
$(WEB_NPM): web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error
	cp web/package-lock.json $@

$(WEB_FILES) &: web/build.py web/index.html $(WEB_NPM) $(OUT)/krxdisk.img $(CD_FILES)
	python3 web/build.py $(WEB) $(OUT)/krxdisk.img $(CD)

serve: web
	@python3 web/serve.py $(PORT)
