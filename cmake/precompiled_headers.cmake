# Precompiled headers: the standard library for every folder, Qt besides for platform/ (the
# only folder whose include path has Qt), GoogleTest for the test programs. A header listed
# here reaches every file of its targets unasked; -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# builds without them, which shows a missing #include.

set(MDR_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <filesystem> <functional> <map> <memory> <optional> <set> <span> <string>
  <string_view> <unordered_map> <unordered_set> <utility> <vector>)
set(MDR_PCH_QT
  <QApplication> <QDialog> <QFontMetrics> <QImage> <QKeyEvent> <QMainWindow> <QMouseEvent>
  <QPainter> <QPointer> <QString> <QTimer> <QWidget>)
set(MDR_PCH_TEST <gtest/gtest.h> <fstream> <sstream> <climits>)

# Gives target the precompiled headers of group: the first target of a group builds them,
# the later ones use that build, so all targets of a group must share their compile flags.
function(mdr_precompile target group)
  get_property(owner GLOBAL PROPERTY MDR_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    set_property(GLOBAL PROPERTY MDR_PCH_OWNER_${group} ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
