#pragma once
#include <QtCore>
#include <QtSql>
#include <functional>
#include <memory>
#include <string>
#include <vector>
