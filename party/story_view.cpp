#include "party/story_view.h"

PartyStoryView partyStoryView;
