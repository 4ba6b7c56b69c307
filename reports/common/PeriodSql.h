#pragma once
// The period filter the report statements share: COLUMN from the start date
// through the whole of the end date.
//
// The forms bind DATA_INICIAL and DATA_FINAL as dates, at midnight
// (ReportParamBinder.h), while the ERP stamps notes and titles with a time of
// day. The end is therefore widened by 0.99999 day, to 23:59:59 and a
// fraction: Oracle dates keep whole seconds, so every value of the end day is
// in and midnight of the next day is not. Dates at midnight compare as before.
//
// A string literal, so that a statement using it stays one constant text.
#define KORVO_SQL_IN_PERIOD(COLUMN) COLUMN " BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999"
