# Libraries from Debian packages (tools/setup installs them).
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(PNG REQUIRED)
find_package(Bullet REQUIRED)

# Bullet's config exports variables, not targets.
add_library(grimfield_bullet INTERFACE)
target_include_directories(grimfield_bullet SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR})
target_link_libraries(grimfield_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# Box2D ships a CMake package config with the target box2d::box2d.
find_package(box2d 2.4 REQUIRED)

# Recast/Detour ship no CMake config.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_TILECACHE_LIB DetourTileCache REQUIRED)
# The path corridor the navigation agent walks on ships in DetourCrowd.
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(grimfield_recast INTERFACE)
target_include_directories(grimfield_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(grimfield_recast INTERFACE ${RECAST_LIB} ${DETOUR_CROWD_LIB} ${DETOUR_TILECACHE_LIB} ${DETOUR_LIB})

if(GRIMFIELD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GRIMFIELD_BENCH)
  find_package(benchmark REQUIRED)
endif()
