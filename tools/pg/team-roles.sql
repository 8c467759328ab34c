-- As the server's superuser: the book's administrator, who owns the book,
-- the technicians' group and one technician.
CREATE ROLE book_admin LOGIN PASSWORD 'change-me';
CREATE ROLE book_technician NOLOGIN;
CREATE ROLE petro LOGIN PASSWORD 'change-me-too' IN ROLE book_technician;
CREATE DATABASE site_book OWNER book_admin;
REVOKE ALL ON DATABASE site_book FROM PUBLIC;
GRANT CONNECT ON DATABASE site_book TO book_technician;

-- As book_admin in site_book, once the administrator's program made the book:
-- technicians read, add sites, versions and modification records, edit
-- sites and fill in the records' results; pins and deletions stay the
-- administrator's.
GRANT USAGE ON SCHEMA public TO book_technician;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO book_technician;
GRANT INSERT ON sites, versions, modification_records, modification_items TO book_technician;
GRANT UPDATE ON sites TO book_technician;
GRANT UPDATE (site_id) ON versions TO book_technician;
GRANT UPDATE (result, note, tested_at) ON modification_items TO book_technician;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO book_technician;
