#pragma once

// Names the program to Qt, so that window captions and settings paths agree.
void DescribeApplication();
