# The program's folders in their order, read by the layers and hooks checks: platform, the
# base, the viewport core, the features, the interaction, the frame; inside a middle floor,
# lowest first.
set(base_folders document shell)
set(core_folders viewport)
# Lowest first: widgets, then files, levels, drawing and the entities built on them.
set(feature_folders controls files levels render entities)
# Lowest first: the frame's bars, then editing, the view that drives it, the text windows
# and the actions that open them, then the idea tools and the web transfers that both reach.
set(interaction_folders chrome editing view textwin compute tools web)

# The floor of a program folder: 0 platform, 1 the base, 2 the viewport core, 3 the
# features, 4 the interaction, 5 the frame.
function(layer_of folder out)
  if(folder STREQUAL "platform")
    set(${out} 0 PARENT_SCOPE)
  elseif(folder IN_LIST base_folders)
    set(${out} 1 PARENT_SCOPE)
  elseif(folder IN_LIST core_folders)
    set(${out} 2 PARENT_SCOPE)
  elseif(folder IN_LIST feature_folders)
    set(${out} 3 PARENT_SCOPE)
  elseif(folder STREQUAL "frame")
    set(${out} 5 PARENT_SCOPE)
  else()
    set(${out} 4 PARENT_SCOPE)
  endif()
endfunction()

# The rank of a middle folder: its floor, then its place in the floor's list.
function(rank_of folder out)
  layer_of(${folder} floor)
  list(FIND feature_folders ${folder} place)
  if(place EQUAL -1)
    list(FIND interaction_folders ${folder} place)
  endif()
  if(place EQUAL -1)
    set(place 0)
  endif()
  math(EXPR rank "${floor} * 100 + ${place}")
  set(${out} ${rank} PARENT_SCOPE)
endfunction()
