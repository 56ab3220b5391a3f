# Qt Test's target puts the test's source and build folders on every compile
# line (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR) for QFINDTESTDATA, which
# no test of ours uses. With a folder's name on the line, a clone in another
# folder compiled every Qt test source again instead of taking it from the
# compiler cache: some 90 processor seconds a build.
function(tablorin_qt_test_without_folders)
  get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()
