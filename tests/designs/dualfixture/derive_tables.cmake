# The tables of the two-camera fixture, made at configure time from Kavra01's:
# a member of the four-camera area family with cameras 0 and 1 only
# (Device1_Process0 and Device1_Process1) and its trigger process at
# Device1_Process2, as the two-camera members of the family have.
#
#   brix_dualfixture_tables(<out folder> <out image folder>)
#
# Every table is Kavra01's with
#   - the rows of cameras 2 and 3 dropped: their processes' registers
#     (Device1_Process2_, Device1_Process3_), the trigger process's registers
#     and events of those cameras (TriggerCam2, Cam3..., CameraControl2, ...)
#     and their SDK events (..._CAM2, CAM_PORT_3);
#   - the trigger process Device1_Process4 renamed Device1_Process2;
#   - the catalogue positions renumbered 0 .. n-1.
# Rows written with a condition over the design's row stay: the fixture's row
# (two cameras) drops them as any design's does (the output sources of
# cameras C and D, tree_enums.def).
# What Info answers of its own (two cameras, the fixture's name) is in its
# design_traits.h.
# The start-up values of its board outputs are its own (its design_traits.h):
# Kavra01's start GPO 2 and 3 at the inverted generator 0 of cameras C and D,
# codes a two-camera member cannot route.
include_guard(GLOBAL)

# A line naming camera 2 or 3 (or the heading of their block).
set(brix_dualfixture_drop
    "Device1_Process[23]_|Cam[23][^0-9]|CAM[23][^0-9]|CAM_PORT_[23]|CameraControl[23]_|^// camera [23]$")

# One table: its lines filtered and renamed; registers.def renumbered.
function(brix_dualfixture_table from to kind)
  file(READ ${from} text)
  # Lines as a list: the characters CMake lists treat specially kept aside.
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(drop "${brix_dualfixture_drop}")
  string(REPLACE "[" "@open@" drop "${drop}")
  string(REPLACE "]" "@close@" drop "${drop}")
  # the placeholders stand for brackets inside the pattern too
  string(REPLACE "@open@23@close@" "(2|3)" drop "${drop}")
  string(REPLACE "@open@^0-9@close@" "([^0-9]|$)" drop "${drop}")
  set(out "// Made at configure time from ${from} for the two-camera fixture\n"
          "// (tests/designs/dualfixture/derive_tables.cmake): cameras 2 and 3 left out,\n"
          "// the trigger process at Device1_Process2.\n")
  set(position 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "${drop}")
      continue()
    endif()
    string(REPLACE "Device1_Process4_" "Device1_Process2_" line "${line}")
    if(kind STREQUAL "registers" AND line MATCHES "^KAVRA_REGISTER\\([0-9]+,")
      string(REGEX REPLACE "^KAVRA_REGISTER\\([0-9]+," "KAVRA_REGISTER(${position}," line "${line}")
      math(EXPR position "${position} + 1")
    endif()
    list(APPEND out "${line}\n")
  endforeach()
  string(JOIN "" text ${out})
  string(REPLACE "@semicolon@" ";" text "${text}")
  string(REPLACE "@open@" "[" text "${text}")
  string(REPLACE "@close@" "]" text "${text}")
  # The last line's newline came from the list's end: the file ends as Kavra01's.
  string(REGEX REPLACE "\n\n$" "\n" text "${text}")
  # Rewritten only when it changes: the fixture is not rebuilt on every configure.
  file(WRITE ${to}.new "${text}")
  file(COPY_FILE ${to}.new ${to} ONLY_IF_DIFFERENT)
  file(REMOVE ${to}.new)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()

function(brix_dualfixture_tables out image_out)
  foreach(table ${BRIX_DESIGN_TABLES})
    brix_design_table(from kavra01 ${table})
    brix_dualfixture_table(${from} ${out}/${table}.def ${table})
  endforeach()
  get_property(image_dir GLOBAL PROPERTY BRIX_APPLET_IMAGE_DIR_Kavra01)
  file(GLOB image_tables ${image_dir}/*.def)
  foreach(from ${image_tables})
    get_filename_component(name ${from} NAME)
    brix_dualfixture_table(${from} ${image_out}/${name} image)
  endforeach()
endfunction()
