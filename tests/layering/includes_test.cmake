# The layering check's reading of includes, on small files written here; run by CTest as
# cmake -DLAYERING=<layering.cmake> -DWORK=<scratch folder> -P includes_test.cmake.
cmake_minimum_required(VERSION 3.25)
include(${LAYERING})

# As for a source of model/: the folders below it are allowed, undo/ and the windows are not.
set(widget_headers QWidget qwidget.h QApplication)
set(project_folders platform foundation markup prefs model undo docwindow editors)
set(allowed platform foundation markup prefs model)

function(expect_faults name text expected)
  file(WRITE "${WORK}/${name}.cpp" "${text}")
  veltrane_include_faults("${WORK}/${name}.cpp" "${allowed}" "${project_folders}" "${widget_headers}" faults)
  if(NOT "${faults}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: found '${faults}', expected '${expected}'")
  endif()
endfunction()

expect_faults(own_and_lower_folders
  "#include \"model/quiz.h\"\n#include \"foundation/globals.h\"\n#include <QString>\n#include <memory>\n" "")
expect_faults(widget_class_header "#include <QWidget>\n" "QWidget (a Qt Widgets header)")
expect_faults(widget_module_path "  #  include <QtWidgets/QLabel>\n" "QtWidgets/QLabel (a Qt Widgets header)")
expect_faults(window_folder "#include \"docwindow/mainwindow.h\"\n" "docwindow/mainwindow.h (docwindow/ is above it)")
expect_faults(next_core_folder_up "#include \"undo/undostate.h\"\n" "undo/undostate.h (undo/ is above it)")
expect_faults(commented_out "// #include <QWidget>\n/* #include \"editors/x.h\" */\n" "")
expect_faults(every_fault_named "#include <QApplication>\n#include \"editors/x.h\"\n"
  "QApplication (a Qt Widgets header);editors/x.h (editors/ is above it)")
