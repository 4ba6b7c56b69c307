#pragma once
// Whether a search dialog shows its search panel (pgWordSearch) or only lists the rows (pgSingle).
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };
