// Repairs of damaged project content before playback sees it: keys out of
// time order, image keys with negative sizes and nested motions that would
// contain themselves. Each dropped element leaves one error-log line.
#pragma once

class GxNcProject;

// Keys whose time is below the previous kept key's, and image keys with a
// negative width or height, are removed.
void GxNcDropBadKeys(GxNcProject& project);

// Run after the image keys' motions are resolved: a key whose motion leads
// back to the motion holding the key loses its motion.
void GxNcCutNestedMotionLoops(GxNcProject& project);
