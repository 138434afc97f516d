# The Debian package (cpack -G DEB): everything `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquora)
set(CPACK_PACKAGE_VENDOR "The Velquora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tilings of the hyperbolic plane, drawn with exact geodesics")
# Lines of at most 80 columns, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Velquora draws tilings of the hyperbolic plane in the Poincare and Klein
disks, for any Schlafli pair {p, q} and every Wythoff construction, in as
many windows as you like. Drag to move through the plane. velquora-render
draws the same pictures from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# velquora_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Velquora developers <velquora@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The library packages come from dpkg-shlibdeps, run on the installed programs; the
# labels' font file (src/graphics/LabelFont.h) is read at run time, so its package is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

include(CPack)
