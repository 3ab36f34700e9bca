# SPDX-License-Identifier: GPL-3.0-or-later
# project_version: the header that gives the programs their --version text.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version/ProjectVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/version/ProjectVersion.h @ONLY)
add_library(project_version INTERFACE)
target_include_directories(project_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
