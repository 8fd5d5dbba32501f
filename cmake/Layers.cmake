# Every folder of BLINDCLOCK_LAYERS is one layer, built as up to two static libraries:
#   blindclock_<name>        its logic: every file outside views/, without Qt Widgets
#   blindclock_<name>_views  its widgets: the files under views/, on its own logic and the views below
# Each library links the one layer right below it (and so, through it, everything lower), never one above:
# the list's order is the only order in which folders may include each other, and blindclock_layer_check
# (cmake/CheckLayers.cmake) fails the build on an include that runs back up.

# Logic libraries share one precompiled header, and the views libraries another, made by the lowest of each.
function(blindclock_layer_precompiled_headers target kind)
    get_property(owner GLOBAL PROPERTY BLINDCLOCK_PCH_OWNER_${kind})
    if(NOT owner)
        set_property(GLOBAL PROPERTY BLINDCLOCK_PCH_OWNER_${kind} ${target})
        if(kind STREQUAL "LOGIC")
            blindclock_precompile_headers(${target} ${BLINDCLOCK_LOGIC_HEADERS})
        else()
            blindclock_precompile_headers(${target} ${BLINDCLOCK_WIDGET_HEADERS})
        endif()
    else()
        blindclock_reuse_precompiled_headers(${target} ${owner})
    endif()
endfunction()

# blindclock_layer(NAME) in the folder's own CMakeLists.txt: makes the folder's libraries and links them to
# the layer below. The folder then adds what only it needs (a Qt module, a library, resources).
function(blindclock_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(view_sources ${sources})
    list(FILTER sources EXCLUDE REGEX "/views/")
    list(FILTER view_sources INCLUDE REGEX "/views/")

    get_property(logic_below GLOBAL PROPERTY BLINDCLOCK_TOP_LOGIC)
    get_property(views_below GLOBAL PROPERTY BLINDCLOCK_TOP_VIEWS)
    set(logic ${logic_below})
    if(sources)
        set(logic blindclock_${name})
        add_library(${logic} STATIC ${sources})
        if(logic_below)
            target_link_libraries(${logic} PUBLIC ${logic_below})
        endif()
        add_dependencies(${logic} blindclock_layer_check)
        blindclock_layer_precompiled_headers(${logic} LOGIC)
        set_property(GLOBAL PROPERTY BLINDCLOCK_TOP_LOGIC ${logic})
    endif()
    if(view_sources)
        set(views blindclock_${name}_views)
        add_library(${views} STATIC ${view_sources})
        target_link_libraries(${views} PUBLIC ${logic} ${views_below} Qt6::Gui Qt6::Widgets Qt6::Svg)
        add_dependencies(${views} blindclock_layer_check)
        blindclock_layer_precompiled_headers(${views} VIEWS)
        set_property(GLOBAL PROPERTY BLINDCLOCK_TOP_VIEWS ${views})
    endif()
endfunction()

# The include check: runs before any layer compiles, and again whenever a source file changes.
function(blindclock_add_layer_check)
    set(globs)
    foreach(layer ${BLINDCLOCK_LAYERS})
        list(APPEND globs ${CMAKE_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_SOURCE_DIR}/${layer}/*.h)
    endforeach()
    file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${globs})
    set(stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
    list(JOIN BLINDCLOCK_LAYERS "|" layers)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DLAYERS=${layers} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${layer_sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking that includes run down the layers"
        VERBATIM)
    add_custom_target(blindclock_layer_check DEPENDS ${stamp})
endfunction()

# A run-time module's files also sit in their layer's library (for the tests and tools). They stay out of
# that library's unity batches: linking a neighbour file must never pull a module's code, and the libraries
# behind it, into the executable. Call it in the folder that defines the module.
function(blindclock_keep_module_out_of_batches module)
    get_target_property(sources ${module} SOURCES)
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
