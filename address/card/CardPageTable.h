#pragma once
// The page class of each card page template.
#include <memory>

class CCardChild;

// The page object for a template id; a plain page for ids without a class.
std::unique_ptr<CCardChild> CreateCardPage(int templateId);
