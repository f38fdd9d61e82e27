/*
 * Registers the component; DoRotate runs from MiscUtility::CenterAndScaleToFit before a model is
 * measured.
 */
#include "game/core/ItemRescaleRotationController.h"

#include "engine/core/Transform.h"

BW_COMPONENT(ItemRescaleRotationController);
