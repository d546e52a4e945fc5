# The suite in a browser: `make web` builds out/web/ (the page, the player and
# its emulators from the npm package pinned in web/, a bundle for each program
# the page starts); `make serve` serves it on 127.0.0.1 (PORT, default 8000).
WEB      := $(OUT)/web
WEB_NPM  := web/node_modules/.krx-lock
PORT     ?= 8000

.PHONY: web serve
web: $(WEB)/index.html

# The pinned packages, installed again when the lock file changes.
$(WEB_NPM): web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error
	cp web/package-lock.json $@

$(WEB)/index.html: web/build.py web/index.html $(WEB_NPM) $(OUT)/krxdisk.img $(CD_FILES)
	python3 web/build.py $(WEB) $(OUT)/krxdisk.img $(CD)

serve: web
	@python3 web/serve.py $(PORT)
