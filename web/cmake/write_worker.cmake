# Writes the service worker from its template: @CACHE_FILES@ becomes the list of files to precache
# and @CACHE_VERSION@ a digest of their contents.
# Usage: cmake -D TEMPLATE=sw.js.in -D OUTPUT=sw.js -D DIR=<folder> -D FILES=a,b -P write_worker.cmake

string(REPLACE "," ";" FILES "${FILES}")
set(contents "")
set(entries "")
foreach(file IN LISTS FILES)
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  string(APPEND entries "  \"./${file}\",\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 CACHE_VERSION)
set(CACHE_FILES "[\n  \"./\",\n${entries}]")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
