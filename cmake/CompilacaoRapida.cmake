# What keeps the build short: Qt and standard headers compiled once per kind of
# target instead of in every file (parsing them was most of the build's time),
# and a fast linker for the test programs.
#
# Only outside headers are precompiled, never the project's own.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, which shows a file
# that forgot an include.

# The core and the simulator (QtCore and QtNetwork).
set(QUORVEL_PCH_NUCLEO
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QTcpSocket>
  <algorithm> <functional> <memory> <optional>)

# The windows.
set(QUORVEL_PCH_JANELAS ${QUORVEL_PCH_NUCLEO}
  <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QPlainTextEdit> <QPushButton> <QSpinBox> <QStyledItemDelegate> <QTabWidget>
  <QVBoxLayout>)

# The tests: QtTest's module header (with its widget part where the tests
# link the windows) and what the tests' helpers use.
set(QUORVEL_PCH_TESTES <QtTest> <QProcess> <QTcpServer> <QTcpSocket> <QTemporaryDir> <memory> <functional>)
set(QUORVEL_PCH_TESTES_JANELAS ${QUORVEL_PCH_TESTES} ${QUORVEL_PCH_JANELAS})

# The tests' precompiled headers, built once for all the tests that do not
# link the windows (with the support library, whose options they share) and
# once for those that do; and lld for the sixty test programs, when the
# compiler can use it (several times faster than the default linker).
function(quorvel_apoio_compilacao_testes)
  target_precompile_headers(quorvel-apoio-testes PRIVATE ${QUORVEL_PCH_TESTES})
  if(TARGET quorvel-janelas)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/pch_janelas.cpp
         CONTENT "// Only the precompiled headers of the window tests.\n")
    add_library(quorvel-pch-testes-janelas OBJECT ${CMAKE_CURRENT_BINARY_DIR}/pch_janelas.cpp)
    target_link_libraries(quorvel-pch-testes-janelas PRIVATE quorvel-janelas Qt6::Test)
    target_precompile_headers(quorvel-pch-testes-janelas PRIVATE ${QUORVEL_PCH_TESTES_JANELAS})
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUORVEL_LIGA_COM_LLD)
  if(QUORVEL_LIGA_COM_LLD)
    target_link_options(quorvel-apoio-testes INTERFACE -fuse-ld=lld)
  endif()
endfunction()

# One test program (its target, then the libraries it links). Tests of the
# core, the simulator or the desktop session (QtDBus, no widgets) take the
# core's set; any other library may bring Qt
# modules that QtTest's headers look at (Gui, Widgets), so the windows' set,
# which has them all, goes with the rest.
function(quorvel_preparar_teste alvo)
  set(pch quorvel-apoio-testes)
  foreach(biblioteca ${ARGN})
    if(NOT biblioteca MATCHES "^(quorvel-nucleo|quorvel-simulador-lib|quorvel-desktop)$")
      set(pch quorvel-pch-testes-janelas)
    endif()
  endforeach()
  target_precompile_headers(${alvo} REUSE_FROM ${pch})
  # A test includes its own moc output, which leaves the file AUTOMOC adds
  # empty: loading the precompiled headers there would cost more than it.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${alvo}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
