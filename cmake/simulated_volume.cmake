# Tells the simulator's firmware volume where the files are that the real volume is made of (see firmware.cmake).

function(zorv_simulated_volume)
  get_property(package_list GLOBAL PROPERTY ZORV_HII_PACKAGE_LIST)
  get_property(setup_data GLOBAL PROPERTY ZORV_SETUP_DATA)
  get_property(volume_files GLOBAL PROPERTY ZORV_VOLUME_FILES)

  set(row "  {\"\\1\"_guid, u\"\\2\", \"\\3\"},\n")
  list(JOIN setup_data "||" setup_data)
  list(TRANSFORM setup_data REPLACE "^(.*)\\|(.*)\\|(.*)$" "${row}" OUTPUT_VARIABLE setup_data_row)
  list(TRANSFORM volume_files REPLACE "^(.*)\\|(.*)\\|(.*)$" "${row}" OUTPUT_VARIABLE rows)
  list(JOIN rows "" rows)
  file(CONFIGURE OUTPUT ${GENERATED_DIR}/sim/built_files.inc @ONLY CONTENT [[
constexpr char kBuiltPackageList[] = "@package_list@";
constexpr std::initializer_list<BuiltFile> kBuiltSetupData = {
@setup_data_row@};
constexpr std::initializer_list<BuiltFile> kBuiltFiles = {
@rows@};
]])

  list(TRANSFORM volume_files REPLACE "^.*\\|" "")
  add_custom_target(volume_files DEPENDS ${package_list} ${volume_files})
  add_dependencies(test_data volume_files)
endfunction()

cmake_language(DEFER CALL zorv_simulated_volume)
