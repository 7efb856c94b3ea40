# cmake -DSITE=DIR -DTEMPLATE=sw.js -P web_site_version.cmake
# Writes DIR/sw.js from the template with @MIRQA_SITE_VERSION@ the first 16
# hex digits of a digest over the site's other files.
set(digests "")
foreach(name index.html manifest.webmanifest mirqa.js mirqa.wasm icon-192.png icon-512.png designer.html designer.css
             designer.js designer-engine.js designer-engine.wasm kept_inputs.js lines.html lines.js lines-engine.js
             lines-engine.wasm)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name}:${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 MIRQA_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
