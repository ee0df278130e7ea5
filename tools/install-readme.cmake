# Installs the README beside the documents it names, its links made to
# point where they are installed (the folder holds them side by side).
# Set by the install step: pilefoot_readme (the source) and pilefoot_docdir.
file(READ "${pilefoot_readme}" readme)
string(REPLACE "](docs/" "](" readme "${readme}")
string(REPLACE "](examples/" "](" readme "${readme}")
set(dest "$ENV{DESTDIR}${pilefoot_docdir}")
file(MAKE_DIRECTORY "${dest}")
file(WRITE "${dest}/README.md" "${readme}")
message(STATUS "Installing: ${dest}/README.md")
