# The engine's layers, lowest first. Folders of one layer may include each
# other; a layer may use only the layers below it. The build makes one static
# library per layer from this table, and the include check reads it too, so
# the two can never disagree.
set(GX_LAYERS base platform data services scene game screens app)
set(GX_LAYER_FOLDERS_base base)
set(GX_LAYER_FOLDERS_platform platform)
set(GX_LAYER_FOLDERS_data data)
set(GX_LAYER_FOLDERS_services task script sound gfx)
set(GX_LAYER_FOLDERS_scene scene)
set(GX_LAYER_FOLDERS_game game)
set(GX_LAYER_FOLDERS_screens ui seq movie tools)
set(GX_LAYER_FOLDERS_app app)

# GX_FOLDER_RANK_<folder>: the position of the folder's layer, for comparisons.
set(rank 0)
foreach(layer IN LISTS GX_LAYERS)
  foreach(folder IN LISTS GX_LAYER_FOLDERS_${layer})
    set(GX_FOLDER_RANK_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
unset(rank)
