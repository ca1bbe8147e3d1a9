#!/bin/sh
# A TeamCity command-line build step. The importData service message has TeamCity read the
# JUnit XML as the build's tests (the XML Report Processing build feature, set to Ant JUnit
# and image-memory.xml, does the same); image-memory.html goes in the artifact paths. The
# step's exit status fails the build over a budget.
tolvane-report -o image-memory.xml -o image-memory.html
status=$?
echo "##teamcity[importData type='junit' path='image-memory.xml']"
exit $status
