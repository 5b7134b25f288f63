# The program's folders in their floors, the one place their order is written: the build
# makes one library per floor and links them in this order, the test programs of a folder
# link its floor and those below, and the layers, hooks and named-codes checks read it.
# Floors from the bottom: platform, the base, the viewport core, the features, the
# interaction, the frame; inside a middle floor, lowest first.
set(mdr_floors platform base viewport features interaction frame)
set(platform_folders platform)
set(base_folders document shell)
set(viewport_folders viewport)
# Lowest first: widgets, then files, levels, drawing and the entities built on them.
set(features_folders controls files levels render entities)
# Lowest first: editing, then the frame's bars that run its jobs on the marked entities, the
# view that drives it, the text windows and the actions that open them, then the idea tools
# and the web transfers that both reach.
set(interaction_folders editing chrome view textwin compute tools web)
set(frame_folders frame)

# Every program folder, from the bottom floor up.
set(mdr_folders)
foreach(floor IN LISTS mdr_floors)
  list(APPEND mdr_folders ${${floor}_folders})
endforeach()

# The floor of a program folder: 0 platform, 1 the base, 2 the viewport core, 3 the
# features, 4 the interaction, 5 the frame.
function(layer_of folder out)
  set(number 0)
  foreach(floor IN LISTS mdr_floors)
    if(folder IN_LIST ${floor}_folders)
      set(${out} ${number} PARENT_SCOPE)
      return()
    endif()
    math(EXPR number "${number} + 1")
  endforeach()
  # A folder outside the list (the checks' fixtures name their own) counts as the interaction.
  set(${out} 4 PARENT_SCOPE)
endfunction()

# The floor's name of a program folder.
function(floor_of folder out)
  layer_of(${folder} number)
  list(GET mdr_floors ${number} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The rank of a middle folder: its floor, then its place in the floor's list.
function(rank_of folder out)
  layer_of(${folder} floor)
  list(FIND features_folders ${folder} place)
  if(place EQUAL -1)
    list(FIND interaction_folders ${folder} place)
  endif()
  if(place EQUAL -1)
    set(place 0)
  endif()
  math(EXPR rank "${floor} * 100 + ${place}")
  set(${out} ${rank} PARENT_SCOPE)
endfunction()
